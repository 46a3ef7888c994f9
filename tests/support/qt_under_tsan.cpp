// ThreadSanitizer's defaults for the test programs that run Qt. Qt is not built
// with it, so the locking inside Qt (its thread pool, which the Fusion style
// uses to scale pixmaps) is invisible to it; with this it checks only the
// accesses that instrumented code makes, not those Qt makes through
// memmove or realloc.
#if defined(__SANITIZE_THREAD__)
#define CANTESTER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CANTESTER_TSAN 1
#endif
#endif

#ifdef CANTESTER_TSAN
extern "C" const char *__tsan_default_options() {
    return "ignore_noninstrumented_modules=1";
}
#endif
