// Points inside the file layer where a test build can stop, pause or kill
// the program, to show what a crash or a race at that instant leaves. In
// the program itself they compile to nothing.
#pragma once

#ifdef VLX_TEST_HOOKS
#include <string_view>

namespace vlx::test_hooks {
// Defined by the test that links the hooked build.
void Reached(std::string_view point);
}  // namespace vlx::test_hooks

#define VLX_TEST_POINT(name) ::vlx::test_hooks::Reached(name)
#else
#define VLX_TEST_POINT(name) ((void)0)
#endif
