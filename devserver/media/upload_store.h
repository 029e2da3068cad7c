#pragma once

#include <optional>
#include <string>

namespace httplib {
struct Request;
}

namespace devserver {

struct StoredFile {
    std::string bytes;
    std::string contentType;
};

// Uploaded pictures, kept as files of the data directory and served back under
// "/uploads/<name>". Thread-safe (every upload gets a fresh random name).
class UploadStore {
public:
    static constexpr std::size_t maxBytes = 10 * 1024 * 1024;

    explicit UploadStore(std::string directory);

    // Keeps the picture of the multipart field "image" and returns the name it is served
    // under; throws ServiceError for a missing, empty, oversized or non-picture upload.
    std::string storeImageField(const httplib::Request& request);
    std::optional<StoredFile> find(const std::string& name) const;

    static std::string urlPath(const std::string& name) { return "/uploads/" + name; }

private:
    std::string m_directory;
};

} // namespace devserver
