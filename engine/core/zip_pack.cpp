#include "engine/core/zip_pack.h"

#include <zip.h>

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zippack {
namespace {

// The end-of-central-directory record alone takes 22 bytes.
constexpr std::uint64_t kMinArchive = 22;
// Deflate cannot expand data by more than about 1032 to 1.
constexpr std::uint64_t kMaxDeflateRatio = 1100;

char Fold(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c == '\\') return '/';
    return c;
}

}  // namespace

bool SameName(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (Fold(*a) != Fold(*b)) return false;
        if (*a == '\0') return true;
    }
}

Archive::Archive(zip* za, std::uint64_t byteSize)
    : za_(za), byteSize_(byteSize), count_(zip_get_num_entries(za, 0)) {
    if (count_ < 0) count_ = 0;
}

Archive::~Archive() { zip_discard(za_); }

std::unique_ptr<Archive> Archive::OpenFile(const char* path) {
    // Non-blocking so a FIFO under a pack's name cannot hang the engine.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) < kMinArchive) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    int err = 0;
    zip* za = zip_fdopen(fd, ZIP_RDONLY, &err);
    if (!za) {
        ::close(fd);  // zip_fdopen leaves the descriptor to us on failure
        return nullptr;
    }
    return std::unique_ptr<Archive>(
        new Archive(za, static_cast<std::uint64_t>(st.st_size)));
}

std::unique_ptr<Archive> Archive::OpenMemory(const void* data, std::size_t size) {
    if (!data || size < kMinArchive) return nullptr;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(data, size, 0, &error);
    if (!src) {
        zip_error_fini(&error);
        return nullptr;
    }
    zip* za = zip_open_from_source(src, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!za) {
        zip_source_free(src);
        return nullptr;
    }
    return std::unique_ptr<Archive>(new Archive(za, size));
}

const char* Archive::Name(std::int64_t index) const {
    if (index < 0 || index >= count_) return nullptr;
    // Raw bytes: names are compared as stored, never re-encoded.
    return zip_get_name(za_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
}

std::int64_t Archive::Find(const char* key) const {
    if (!key) return -1;
    for (std::int64_t i = 0; i < count_; ++i) {
        const char* name = Name(i);
        if (name && SameName(name, key)) return i;
    }
    return -1;
}

bool Archive::Read(std::int64_t index, const char* password, void** data,
                   std::uint32_t* size) const {
    *data = nullptr;
    if (index < 0 || index >= count_) return false;
    const auto i = static_cast<zip_uint64_t>(index);

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za_, i, 0, &st) != 0) return false;
    constexpr zip_uint64_t kNeeded =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((st.valid & kNeeded) != kNeeded) return false;

    // Refuse declared sizes the archive cannot hold before allocating.
    if (st.size > kMaxMemberSize || st.comp_size > byteSize_) return false;
    if (st.comp_method == ZIP_CM_STORE) {
        if (st.size > st.comp_size) return false;
    } else if (st.comp_method == ZIP_CM_DEFLATE) {
        if (st.size > (st.comp_size + 1) * kMaxDeflateRatio) return false;
    } else {
        return false;
    }

    // Only the traditional PKWARE cipher is read. Anything else is refused
    // here: libzip leaks when asked to open a member it cannot decrypt.
    if (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD)) return false;
    zip_file_t* f = nullptr;
    if (st.encryption_method == ZIP_EM_NONE) {
        f = zip_fopen_index(za_, i, 0);
    } else if (st.encryption_method == ZIP_EM_TRAD_PKWARE && password && password[0]) {
        f = zip_fopen_index_encrypted(za_, i, 0, password);
    }
    if (!f) return false;

    const std::uint64_t want = st.size;
    auto* buf = static_cast<unsigned char*>(std::malloc(want ? want : 1));
    if (!buf) {
        zip_fclose(f);
        return false;
    }
    std::uint64_t got = 0;
    bool ok = true;
    while (got < want) {
        const zip_int64_t n = zip_fread(f, buf + got, want - got);
        if (n <= 0) {
            ok = false;
            break;
        }
        got += static_cast<std::uint64_t>(n);
    }
    if (ok) {
        // Reading to the end makes libzip check the CRC; a member holding
        // more than it declares is as broken as one holding less.
        unsigned char extra;
        ok = zip_fread(f, &extra, 1) == 0;
    }
    if (zip_fclose(f) != 0) ok = false;
    if (!ok) {
        std::free(buf);
        return false;
    }
    *data = buf;
    *size = static_cast<std::uint32_t>(want);
    return true;
}

}  // namespace zippack
