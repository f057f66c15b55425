#pragma once
// Libraries opened when first needed rather than at start-up: libcurl and libnotify bring
// some forty libraries of their own, which every run would otherwise load and relocate
// before its first frame, though only a windowed run ever goes online or notifies.

#include <string>

namespace platform {

/// A library opened by its soname ("libcurl.so.4"); it stays loaded for the rest of the
/// process, since its threads and exit handlers may outlive any one user.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname);
    bool IsOpen() const { return m_Handle != nullptr; }
    /// Why opening failed, or why the last symbol was missing.
    const std::string& Error() const { return m_Error; }

    /// Sets `function` to the library's symbol `name`; false (and `function` null) when it is
    /// missing or the library did not open.
    template <class F>
    bool Bind(F*& function, const char* name) {
        function = reinterpret_cast<F*>(Find(name));
        return function != nullptr;
    }

private:
    void* Find(const char* name);

    void* m_Handle = nullptr;
    std::string m_Error;
};

}  // namespace platform
