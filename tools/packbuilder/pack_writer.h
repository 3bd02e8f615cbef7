// Writes ZIP packs the engine reads: deflated (or stored) members at the
// root, optionally under the traditional PKWARE password. The output is
// deterministic: same members in, same bytes out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packwriter {

struct Member {
    std::string name;                 // stored as given (raw 8-bit bytes)
    std::vector<std::uint8_t> data;
};

struct Options {
    std::string password;   // empty: no encryption
    bool deflate = true;    // false: members are stored
    int level = 9;          // zlib level when deflating
};

// Builds the whole archive in memory. Returns false with a reason in
// `error` when a member cannot be written (too large, too many, bad name).
bool BuildArchive(const std::vector<Member>& members, const Options& options,
                  std::vector<std::uint8_t>& out, std::string& error);

// Writes the archive to `path` through a temporary file and a rename, so a
// failed build never leaves a half-written pack behind.
bool WriteArchive(const std::string& path, const std::vector<Member>& members,
                  const Options& options, std::string& error);

// Writes `data` to `path` the same careful way.
bool WriteFileAtomically(const std::string& path, const std::string& data,
                         std::string& error);
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& data,
                         std::string& error);

// Reads a whole file; false with a reason when it cannot be opened or read.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace packwriter
