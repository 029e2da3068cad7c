/*
 * Answers GET requests for fixed files held in memory and for uploaded pictures, which are looked
 * up in the store on each request. The fixed files sit in a map from URL path to content, built on
 * first use and shared by later calls in the process. Each map entry gets its own route, while one
 * pattern covers all uploads.
 */
#include "media/static_routes.h"

#include "content/static_pages.h"
#include "core/regex_escape.h"
#include "media/artwork.h"
#include "media/upload_store.h"

#include <httplib.h>

#include <map>
#include <memory>

namespace devserver {

namespace {
struct StaticFile {
    std::string bytes;
    // A bare pointer, so it must refer to text that outlives the map, as string literals do.
    const char* contentType;
};

// Built once per process: drawing the pictures is the slowest part of starting a server.
std::shared_ptr<const std::map<std::string, StaticFile>> buildStaticFiles() {
    const char* html = "text/html; charset=utf-8";
    auto files = std::make_shared<std::map<std::string, StaticFile>>();
    (*files)["/static/terms.html"] = {termsPage(), html};
    (*files)["/static/privacy.html"] = {privacyPage(), html};
    (*files)["/static/invite.html"] = {invitePage(), html};
    (*files)["/static/download.html"] = {downloadPage(), html};
    (*files)["/terms/service"] = (*files)["/static/terms.html"];
    (*files)["/terms/privacy"] = (*files)["/static/privacy.html"];
    (*files)["/static/banner.png"] = {bannerPng(0), "image/png"};
    // Variant 0 has the plain name, so numbering starts at 2: variant 1 becomes banner-2.png.
    // Badges count from 1.
    for (int i = 1; i < bannerVariants; ++i)
        (*files)["/static/banner-" + std::to_string(i + 1) + ".png"] = {bannerPng(i), "image/png"};
    for (int i = 0; i < badgeVariants; ++i)
        (*files)["/static/badge-" + std::to_string(i + 1) + ".png"] = {badgePng(i), "image/png"};
    return files;
}

std::shared_ptr<const std::map<std::string, StaticFile>> staticFiles() {
    // A local static is initialised once even when several threads arrive together.
    static const auto files = buildStaticFiles();
    return files;
}
} // namespace

void addStaticRoutes(httplib::Server& server, const UploadStore& uploads) {
    const auto files = staticFiles();
    for (const auto& [path, file] : *files) {
        // Route patterns are regular expressions, hence the escaping of dots. The handler copies
        // the path and shares ownership of the map, so neither depends on this loop's variables.
        server.Get(escapedForRegex(path),
                   [files, path = path](const httplib::Request&, httplib::Response& response) {
                       const StaticFile& found = files->at(path);
                       response.set_content(found.bytes, found.contentType);
                   });
    }
    // The store is captured by reference and must outlive the handler's use by the server.
    server.Get(R"(/uploads/([^/]+))",
               [&uploads](const httplib::Request& request, httplib::Response& response) {
                   const std::optional<StoredFile> file = uploads.find(request.matches[1]);
                   if (!file) {
                       response.status = 404;
                       return;
                   }
                   response.set_content(file->bytes, file->contentType.c_str());
               });
}

} // namespace devserver
