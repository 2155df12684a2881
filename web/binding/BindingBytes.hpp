#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace varnel::web {

// Bytes made by the core for the page to take: it reads them through
// varnelBytesData() and varnelBytesSize(), then frees them with varnelBytesFree().
struct Bytes {
    std::vector<std::uint8_t> data;
};

inline Bytes* newBytes(std::vector<std::uint8_t> data) { return new Bytes{std::move(data)}; }

}  // namespace varnel::web
