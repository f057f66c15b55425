#pragma once
// Writing a whole buffer to an open file descriptor, through short writes and interrupts.

#include <string_view>

namespace engine {

/// Writes every byte of `bytes` to `fd`; false on the first error other than an interrupt.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace engine
