#pragma once
// A callable stored inside the object itself, never on the heap: the tween system keeps its
// callbacks in pooled records so that running and recycling tweens allocates nothing. A
// capture that does not fit is refused at compile time; capture less (a pointer to the
// owner rather than copies of its fields) or raise the capacity where the type is declared.
// The storage alignment may be lowered where a wrapper must pack tightly; captures needing
// more are refused at compile time too.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 64, std::size_t Align = alignof(std::max_align_t)>
class InplaceFunction;

/// Fixed-capacity, copyable function wrapper; calling an empty one does nothing and returns
/// a value-initialised result.
template <class R, class... Args, std::size_t Capacity, std::size_t Align>
class InplaceFunction<R(Args...), Capacity, Align> {
public:
    static constexpr std::size_t kCapacity = Capacity;

    /// An empty function.
    InplaceFunction() noexcept = default;
    /// An empty function, so `callback = nullptr` and passing nullptr read naturally.
    InplaceFunction(std::nullptr_t) noexcept {}

    /// Stores a copy of `callable` in place; refused at compile time when it does not fit.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& callable) {
        static_assert(sizeof(D) <= Capacity,
                      "InplaceFunction: the capture is too big for the in-place storage; "
                      "capture a pointer instead of copies, or raise the capacity");
        static_assert(alignof(D) <= Align,
                      "InplaceFunction: the callable needs a stricter alignment");
        static_assert(std::is_copy_constructible_v<D>,
                      "InplaceFunction: the callable must be copyable");
        static_assert(std::is_nothrow_move_constructible_v<D>,
                      "InplaceFunction: the callable must move without throwing");
        ::new (static_cast<void*>(m_Storage)) D(std::forward<F>(callable));
        m_Ops = &kOpsFor<D>;
    }

    InplaceFunction(const InplaceFunction& other) {
        if (other.m_Ops != nullptr) {
            other.m_Ops->copy(m_Storage, other.m_Storage);
            m_Ops = other.m_Ops;
        }
    }

    InplaceFunction(InplaceFunction&& other) noexcept {
        if (other.m_Ops != nullptr) {
            other.m_Ops->move(m_Storage, other.m_Storage);
            m_Ops = other.m_Ops;
            other.Reset();
        }
    }

    InplaceFunction& operator=(const InplaceFunction& other) {
        if (this != &other) {
            InplaceFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.m_Ops != nullptr) {
                other.m_Ops->move(m_Storage, other.m_Storage);
                m_Ops = other.m_Ops;
                other.Reset();
            }
        }
        return *this;
    }

    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }

    ~InplaceFunction() { Reset(); }

    /// Destroys the stored callable; the function is empty afterwards.
    void Reset() noexcept {
        if (m_Ops != nullptr) {
            m_Ops->destroy(m_Storage);
            m_Ops = nullptr;
        }
    }

    /// Holds a callable.
    explicit operator bool() const noexcept { return m_Ops != nullptr; }

    /// Calls the stored callable.
    R operator()(Args... args) const {
        if (m_Ops == nullptr) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return m_Ops->invoke(m_Storage, std::forward<Args>(args)...);
    }

    /// Calls the stored callable, which must be there (hot loops that know it is).
    R CallUnchecked(Args... args) const {
        return m_Ops->invoke(m_Storage, std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <class D>
    static constexpr Ops kOpsFor = {
        [](void* storage, Args&&... args) -> R {
            return (*static_cast<D*>(storage))(std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* to, void* from) noexcept { ::new (to) D(std::move(*static_cast<D*>(from))); },
        [](void* storage) noexcept { static_cast<D*>(storage)->~D(); },
    };

    alignas(Align) mutable unsigned char m_Storage[Capacity];
    const Ops* m_Ops = nullptr;
};

}  // namespace engine
