#pragma once
// MD5 digests (the promotion picture cache names its files by them). Not for anything secret.
#include <string>
#include <string_view>

namespace engine::platform {

class Md5 {
public:
    // 32 lower-case hexadecimal digits of the digest of the bytes; empty if OpenSSL fails.
    static std::string hex(std::string_view bytes);
};

} // namespace engine::platform
