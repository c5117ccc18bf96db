#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

std::string Reason(const std::string& what, const std::string& path, int err) {
    return what + " '" + path + "': " + std::strerror(err);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry is on the disk too. Some file systems cannot
// sync a folder; the file itself is then as safe as they allow.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    if (path.empty()) {
        error = "no file path given";
        return false;
    }
    if (path.find('\0') != std::string::npos) {
        error = "a file path must not hold a NUL character";
        return false;
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        error = "'" + path + "' is not a regular file";
        return false;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();

    std::vector<char> temp(path.begin(), path.end());
    const char suffix[] = ".tmp-XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof(suffix)); // with the terminating NUL
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = Reason("could not create a file beside", path, errno);
        return false;
    }
    const std::string tempPath(temp.data());
    auto fail = [&](const std::string& what) {
        const int err = errno;
        ::unlink(tempPath.c_str());
        error = Reason(what, path, err);
        return false;
    };
    // mkstemp makes the file private to its owner; a written file is readable like any other.
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return fail("could not write");
    }
    if (::close(fd) != 0) return fail("could not write");
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail("could not replace");
    SyncFolder(folder);
    return true;
}

} // namespace eng
