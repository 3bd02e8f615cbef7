/*
 * Builds a ZIP archive in memory from named byte buffers and writes it to disk through a temporary
 * file and a rename. For each member BuildArchive appends a local header and the body (deflated
 * unless stored, encrypted with the traditional PKWARE cipher when a password is set) to the
 * output, while collecting the matching central directory records in a second buffer; that buffer
 * and the end record follow after the last member. The time stamp and the encryption header bytes
 * come from fixed values or the member itself, so equal members and options give equal bytes.
 * ReadFile loads inputs whole, and WriteArchive and both WriteFileAtomically overloads all end in
 * WriteBytesAtomically.
 */
#include "pack_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace packwriter {
namespace {

// 1980-01-01 00:00:00, the earliest DOS time: fixed so builds repeat.
constexpr std::uint16_t kDosTime = 0;
// MS-DOS date layout: years since 1980 in bits 9-15, month in bits 5-8, day in bits 0-4.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
// Enforced by ValidName; well inside the 16-bit name length field.
constexpr std::size_t kMaxName = 259;
// Size of the encryption header the traditional cipher puts before each encrypted body.
constexpr std::size_t kCryptHeader = 12;

// Writes the low 16 bits little-endian, the byte order of every ZIP field.
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// Standard CRC-32 from zlib; a crc of 0 starts fresh, while passing an earlier result continues
// it, which the encryption seed uses to chain the name onto the data's CRC.
std::uint32_t Crc(const void* p, std::size_t n, std::uint32_t crc = 0) {
    const auto* b = static_cast<const Bytef*>(p);
    // zlib takes uInt lengths; feed huge buffers in slices.
    while (n > 0) {
        // 2^30-byte slices always fit zlib's uInt length.
        const uInt part = n > (1u << 30) ? (1u << 30) : static_cast<uInt>(n);
        crc = static_cast<std::uint32_t>(crc32(crc, b, part));
        b += part;
        n -= part;
    }
    return crc;
}

// The traditional PKWARE stream cipher.
class ZipCrypto {
public:
    // Keys start from the cipher's standard constants and are stirred by each password byte.
    // Encrypt advances the keys with every plaintext byte, so one instance must run over a single
    // member's header and body in order.
    explicit ZipCrypto(const std::string& password) {
        for (unsigned char c : password) Update(c);
    }
    std::uint8_t Encrypt(std::uint8_t c) {
        // The keystream byte comes from the low 16 bits of k2 with bit 1 forced on.
        const std::uint32_t t = (k2_ | 2) & 0xFFFF;
        const auto key = static_cast<std::uint8_t>((t * (t ^ 1)) >> 8);
        Update(c);
        return c ^ key;
    }

private:
    static std::uint32_t CrcByte(std::uint32_t crc, std::uint8_t b) {
        // zlib's CRC-32 table, so CrcByte is one raw CRC step without the usual inversion.
        static const z_crc_t* table = get_crc_table();
        return table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    }
    void Update(std::uint8_t c) {
        k0_ = CrcByte(k0_, c);
        k1_ = (k1_ + (k0_ & 0xFF)) * 134775813u + 1;
        k2_ = CrcByte(k2_, static_cast<std::uint8_t>(k1_ >> 24));
    }
    std::uint32_t k0_ = 0x12345678u, k1_ = 0x23456789u, k2_ = 0x34567890u;
};

bool Deflate(const std::vector<std::uint8_t>& in, int level,
             std::vector<std::uint8_t>& out, std::string& error) {
    // Value-initialising leaves zalloc, zfree and opaque null, so zlib uses its default allocator.
    z_stream zs{};
    // Negative window bits give raw deflate with no zlib header or trailer, the form ZIP method 8
    // stores.
    if (deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 9,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        error = "cannot start the deflater";
        return false;
    }
    // deflateBound is the worst-case size, so a single Z_FINISH call is expected to complete; any
    // other result counts as failure.
    out.resize(deflateBound(&zs, static_cast<uLong>(in.size())));
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const uLong produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = "deflate failed";
        return false;
    }
    out.resize(produced);
    return true;
}

bool ValidName(const std::string& name, std::string& error) {
    if (name.empty()) {
        error = "empty member name";
        return false;
    }
    if (name.size() > kMaxName) {
        error = "member name longer than 259 characters: " + name;
        return false;
    }
    if (name.find('\0') != std::string::npos) {
        error = "member name holds a zero byte";
        return false;
    }
    return true;
}

}  // namespace

// Member count is capped because the end record counts members in 16 bits. On failure out keeps
// the bytes built so far, and WriteArchive then writes nothing.
bool BuildArchive(const std::vector<Member>& members, const Options& options,
                  std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    if (members.size() > 0xFFFF) {
        error = "too many members (at most 65535)";
        return false;
    }
    const bool encrypt = !options.password.empty();
    std::vector<std::uint8_t> central;
    // Sizes and offsets are 32-bit fields; reaching this value is refused because it marks ZIP64
    // entries.
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();

    for (const Member& m : members) {
        if (!ValidName(m.name, error)) return false;
        if (m.data.size() >= kLimit) {
            error = "member too large: " + m.name;
            return false;
        }
        // The CRC covers the uncompressed data, taken before deflate and encryption.
        const std::uint32_t crc = Crc(m.data.data(), m.data.size());

        std::vector<std::uint8_t> body;
        if (options.deflate) {
            if (!Deflate(m.data, options.level, body, error)) return false;
        } else {
            body = m.data;
        }
        std::uint16_t flags = 0;
        if (encrypt) {
            // Bit 0 of the general-purpose flags marks an encrypted member.
            flags |= 1;
            // The header's first eleven bytes only need to vary between
            // members; derive them from the member so output repeats.
            std::uint32_t seed = Crc(m.name.data(), m.name.size(), crc) ^
                                 static_cast<std::uint32_t>(m.data.size());
            // Xorshift keeps zero at zero, so a zero seed would give eleven zero bytes.
            if (seed == 0) seed = 0x9E3779B9u;
            std::vector<std::uint8_t> sealed(kCryptHeader + body.size());
            for (std::size_t i = 0; i + 1 < kCryptHeader; ++i) {
                seed ^= seed << 13;
                seed ^= seed >> 17;
                seed ^= seed << 5;
                sealed[i] = static_cast<std::uint8_t>(seed >> 11);
            }
            // The last header byte lets readers check the password.
            sealed[kCryptHeader - 1] = static_cast<std::uint8_t>(crc >> 24);
            std::memcpy(sealed.data() + kCryptHeader, body.data(), body.size());
            ZipCrypto cipher(options.password);
            // Header and body are encrypted in one pass, so the stored compressed size includes
            // the 12 header bytes.
            for (auto& b : sealed) b = cipher.Encrypt(b);
            body.swap(sealed);
        }
        // 64 bytes cover the 30-byte local header with room to spare, so this member's offset and
        // sizes still fit 32 bits.
        if (body.size() >= kLimit || out.size() + body.size() + 64 + m.name.size() >= kLimit) {
            error = "archive too large (ZIP64 is not written)";
            return false;
        }
        // Start of this local header; the central record points back to it.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::uint16_t method = options.deflate ? 8 : 0;
        const auto nameLen = static_cast<std::uint16_t>(m.name.size());

        Put32(out, 0x04034B50);
        Put16(out, 20);
        Put16(out, flags);
        Put16(out, method);
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, crc);
        Put32(out, static_cast<std::uint32_t>(body.size()));
        Put32(out, static_cast<std::uint32_t>(m.data.size()));
        Put16(out, nameLen);
        Put16(out, 0);
        out.insert(out.end(), m.name.begin(), m.name.end());
        out.insert(out.end(), body.begin(), body.end());

        // The central record repeats the local header's fields and adds the offset.
        Put32(central, 0x02014B50);
        Put16(central, 20);  // made by: MS-DOS attributes, version 2.0
        Put16(central, 20);
        Put16(central, flags);
        Put16(central, method);
        Put16(central, kDosTime);
        Put16(central, kDosDate);
        Put32(central, crc);
        Put32(central, static_cast<std::uint32_t>(body.size()));
        Put32(central, static_cast<std::uint32_t>(m.data.size()));
        Put16(central, nameLen);
        Put16(central, 0);  // extra
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, 0);  // external attributes
        Put32(central, offset);
        central.insert(central.end(), m.name.begin(), m.name.end());
    }
    // 22 bytes is the end record without a comment.
    if (out.size() + central.size() + 22 >= kLimit) {
        error = "archive too large (ZIP64 is not written)";
        return false;
    }
    const auto cdOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    const auto count = static_cast<std::uint16_t>(members.size());
    // End record: disk numbers 0, the entry count on this disk and in total, directory size and
    // offset, then a zero comment length.
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, count);
    Put16(out, count);
    Put32(out, static_cast<std::uint32_t>(central.size()));
    Put32(out, cdOffset);
    Put16(out, 0);
    return true;
}

namespace {

// Writes path + ".tmp" and renames it over path, so the old file stays whole until the new one is
// complete; the temporary file is removed on every failure after it is created.
bool WriteBytesAtomically(const std::string& path, const void* data,
                          std::size_t size, std::string& error) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    const auto* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop resumes at the remainder; EINTR is
        // retried.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + tmp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Close is checked because deferred write errors can surface there.
    if (::close(fd) != 0) {
        error = "cannot write " + tmp + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // On POSIX, rename replaces an existing target in one step.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteArchive(const std::string& path, const std::vector<Member>& members,
                  const Options& options, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!BuildArchive(members, options, bytes, error)) return false;
    return WriteBytesAtomically(path, bytes.data(), bytes.size(), error);
}

bool WriteFileAtomically(const std::string& path, const std::string& data,
                         std::string& error) {
    return WriteBytesAtomically(path, data.data(), data.size(), error);
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& data,
                         std::string& error) {
    return WriteBytesAtomically(path, data.data(), data.size(), error);
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // Unformatted byte read, so whitespace and every other byte come through unchanged; an empty
    // file gives an empty vector.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

}  // namespace packwriter
