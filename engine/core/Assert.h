#pragma once
// Checks for programming errors. Development builds (BASTION_ASSERTS, every configuration but
// Release) stop at once with file, line, condition and message on standard error, so misuse is
// found where it happens. Release builds compile the check out and keep the caller's own
// fallback: log the line and carry on.

#include <string_view>

namespace eng::detail {
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, std::string_view message);
} // namespace eng::detail

#if defined(BASTION_ASSERTS)
#define ENG_ASSERT(cond, message) \
    ((cond) ? static_cast<void>(0) : ::eng::detail::AssertFailed(__FILE__, __LINE__, #cond, (message)))
#else
// Unevaluated, so names used only by the check raise no warning.
#define ENG_ASSERT(cond, message) static_cast<void>(sizeof(static_cast<bool>(cond)))
#endif
