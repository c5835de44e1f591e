// Preloaded into the program by the tests of its sheet file, it makes one system call fail
// or the program be ended at one moment, which no file system does on demand:
//   TVL_TEST_TERM_AT_FSYNC=1   the first fsync() ends the program with SIGTERM
//   TVL_TEST_FAIL=fchown|fchmod  that call fails with EIO
//   TVL_TEST_NO_UNNAMED=1      open() makes no unnamed file (O_TMPFILE), as on file
//                              systems that have none
// Everything else goes on to the C library.
#include <dlfcn.h>

#include <cerrno>
#include <cstdarg>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool Fails(const char* call)
{
    const char* failing = std::getenv("TVL_TEST_FAIL");
    return failing && std::strcmp(failing, call) == 0;
}
} // namespace

extern "C" int fsync(int fd)
{
    static bool ended = false;
    if (!ended && std::getenv("TVL_TEST_TERM_AT_FSYNC")) {
        ended = true;
        raise(SIGTERM);
    }
    return Next<int (*)(int)>("fsync")(fd);
}

extern "C" int fchown(int fd, uid_t owner, gid_t group)
{
    if (Fails("fchown")) {
        errno = EIO;
        return -1;
    }
    return Next<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}

extern "C" int fchmod(int fd, mode_t mode)
{
    if (Fails("fchmod")) {
        errno = EIO;
        return -1;
    }
    return Next<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

namespace {
// The mode argument, which open() takes only when it creates a file.
mode_t ModeArgument(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

int Open(const char* real, const char* path, int flags, mode_t mode)
{
    if ((flags & O_TMPFILE) == O_TMPFILE && std::getenv("TVL_TEST_NO_UNNAMED")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return Next<int (*)(const char*, int, ...)>(real)(path, flags, mode);
}
} // namespace

extern "C" int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return Open("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return Open("open64", path, flags, mode);
}
