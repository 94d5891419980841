#pragma once
// std::coroutine_handle and the suspend types, also where the standard library has them only in
// <experimental/coroutine> (libc++ 13, which the web build's compiler brings).

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
