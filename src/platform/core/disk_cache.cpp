#include "platform/core/disk_cache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/user_folder.h"

namespace ls {
namespace {

namespace fs = std::filesystem;

// Each entry: magic, key, payload length and payload hash, then the payload.
constexpr char kMagic[8] = {'L', 'S', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr size_t kHeader = 32;
constexpr uintmax_t kLargest = uintmax_t(1) << 28;  // far beyond any clip; a bigger file is not ours

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint64_t GetU64(const std::string& in, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

}  // namespace

uint64_t Hash64(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string DiskCache::DefaultDir() {
    return UserFolder("XDG_CACHE_HOME", ".cache");
}

std::string DiskCache::PathOf(uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return (fs::path(dir_) / name).string();
}

std::optional<std::string> DiskCache::Read(uint64_t key) const {
    if (dir_.empty()) return std::nullopt;
    // Read in one piece: a clip of music is a megabyte, too much to take a character at a time.
    const std::string path = PathOf(key);
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);  // fails for anything but a file
    if (ec || size > kLargest) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string all(static_cast<size_t>(size), '\0');
    const bool ok = std::fread(all.data(), 1, all.size(), f) == all.size();
    std::fclose(f);
    if (!ok || all.size() < kHeader || std::memcmp(all.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    if (GetU64(all, 8) != key || GetU64(all, 16) != all.size() - kHeader) return std::nullopt;
    if (GetU64(all, 24) != Hash64(std::string_view(all).substr(kHeader))) return std::nullopt;
    all.erase(0, kHeader);
    return all;
}

bool DiskCache::Write(uint64_t key, std::string_view bytes) const {
    if (dir_.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::string image(kMagic, sizeof kMagic);
    PutU64(image, key);
    PutU64(image, bytes.size());
    PutU64(image, Hash64(bytes));
    image.append(bytes);
    const std::string path = PathOf(key);
    // A name of this process's own, so writers of the same entry never share a temporary file.
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    bool ok = false;
    if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
        ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
        ok = std::fclose(f) == 0 && ok;
    }
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temp, ec);
    return ok;
}

}  // namespace ls
