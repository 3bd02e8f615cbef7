// Read-only access to one ZIP resource pack over libzip: walk the members
// by index, read a member whole with an optional password.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct zip;

namespace zippack {

// Most bytes one member may make the engine allocate; a member declaring
// more is refused before anything is allocated.
constexpr std::uint64_t kMaxMemberSize = 256ull << 20;

// Longest member name the engine addresses (its path buffers hold 260).
constexpr std::size_t kMaxNameLength = 259;

class Archive {
public:
    // Null when the file is missing or not a ZIP archive.
    static std::unique_ptr<Archive> OpenFile(const char* path);
    // The buffer must outlive the archive.
    static std::unique_ptr<Archive> OpenMemory(const void* data, std::size_t size);

    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    std::int64_t Count() const { return count_; }

    // Raw name of member `index`, or null when it has none.
    const char* Name(std::int64_t index) const;

    // Index of the first member (in archive order) whose name equals `key`
    // without regard to case, '\' and '/' alike; -1 when there is none.
    std::int64_t Find(const char* key) const;

    // Reads member `index` whole into a new buffer from malloc (at least one
    // byte long, so an empty member still gives a buffer). False when the
    // member cannot be opened (wrong or missing password, unknown method or
    // cipher), declares an absurd size, fails its checksum or cannot be read.
    bool Read(std::int64_t index, const char* password, void** data,
              std::uint32_t* size) const;

private:
    Archive(zip* za, std::uint64_t byteSize);
    zip* za_;
    std::uint64_t byteSize_;  // size of the archive itself
    std::int64_t count_;
};

// True when `a` and `b` name the same member: ASCII letters compared without
// regard to case, '\' and '/' equal.
bool SameName(const char* a, const char* b);

}  // namespace zippack
