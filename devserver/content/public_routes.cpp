/*
 * Registers the public endpoints for banners, text pages, upgrade checks, feedback and image
 * uploads. Handlers read the parameters, call the content functions or the stores in the shared
 * context, and wrap the result in an envelope; bad input or an unknown code leaves them as a
 * ServiceError. Uploads and feedback belong together: the upload endpoint hands out a picture
 * address, and feedback that quotes this address is recorded with the matching stored file.
 */
#include "content/public_routes.h"

#include "content/feedback_store.h"
#include "content/public_content.h"
#include "core/endpoint_router.h"
#include "core/server_log.h"
#include "core/service_context.h"
#include "core/time_text.h"
#include "media/upload_store.h"

#include <httplib.h>

namespace devserver {

namespace {
// The error text in feedbackImages spells out the same number, so both must change together.
constexpr std::size_t maxFeedbackImages = 9;

// Null counts as no pictures and gives an empty array, so callers can iterate over the result and
// take its size without checking. Anything else must be a list of at most nine non-empty strings.
Json feedbackImages(const RequestParams& params) {
    const Json& images = params.value("images");
    if (images.is_null())
        return Json::array();
    if (!images.is_array())
        throw ServiceError(ErrorCode::BadRequest, "参数 images 应为图片地址的列表");
    if (images.size() > maxFeedbackImages)
        throw ServiceError(ErrorCode::BadRequest, "图片最多 9 张");
    for (const Json& image : images) {
        if (!image.is_string() || image.get<std::string>().empty())
            throw ServiceError(ErrorCode::BadRequest, "参数 images 应为图片地址的列表");
    }
    return images;
}

// The files of the data directory that hold the pictures this service received, for the
// addresses it handed out; other addresses have none.
Json feedbackImageFiles(const Json& images, const std::string& origin, const UploadStore& uploads) {
    // The prefix is made from origin and urlPath just as the upload endpoint makes its addresses.
    // If the two were built differently, no uploaded picture would be matched here.
    const std::string served = origin + UploadStore::urlPath("");
    Json files = Json::array();
    for (const Json& image : images) {
        const std::string url = image.get<std::string>();
        // rfind with position 0 tests only the start of the address, so it works as a prefix
        // check. An address under another origin gives an empty name.
        const std::string name = url.rfind(served, 0) == 0 ? url.substr(served.size()) : "";
        // Pushes a null instead of skipping, so that entry i of the files still belongs to entry i
        // of the images.
        files.push_back(!name.empty() && uploads.find(name) ? Json("uploads/" + name)
                                                            : Json(nullptr));
    }
    return files;
}
} // namespace

// Three of the handlers capture the context by reference, so it must live for as long as the
// router can call them.
void addPublicRoutes(EndpointRouter& router, ServiceContext& context) {
    router.add({Method::Get, "/public/banner", Access::Public,
                [](EndpointCall& call) -> std::optional<Json> {
                    const std::string code = call.params().requiredText("code");
                    std::optional<Json> banner = bannerRecord(code, call.origin());
                    if (!banner)
                        throw ServiceError(ErrorCode::NotFound, "没有编码为 " + code + " 的横幅");
                    return dataEnvelope(std::move(*banner));
                }});

    router.add({Method::Get, "/public/content", Access::Public,
                [](EndpointCall& call) -> std::optional<Json> {
                    const std::string code = call.params().requiredText("code");
                    std::optional<Json> content = contentRecord(code);
                    if (!content)
                        throw ServiceError(ErrorCode::NotFound, "没有编码为 " + code + " 的内容");
                    return dataEnvelope(std::move(*content));
                }});

    router.add(
        {Method::Post, "/public/check-upgrade", Access::Public,
         [&context](EndpointCall& call) -> std::optional<Json> {
             // Called only for its check; the result is not needed, as the version and platform
             // come from headers.
             call.params(); // refuses a malformed body like every other post
             // Filled by position, so the order must follow the fields of UpgradeOffer: version,
             // forced, link kind, link.
             const UpgradeOffer offer{context.options.latestVersion, context.options.forceUpgrade,
                                      context.options.upgradeLinkKind, context.options.upgradeLink};
             std::optional<Json> upgrade = upgradeRecord(offer, call.header("X-APP-VERSION"),
                                                         call.header("X-PLATFORM"), call.origin());
             // Up to date: no data, which the client reads as a record without link.
             return upgrade ? dataEnvelope(std::move(*upgrade)) : emptyEnvelope();
         }});

    router.add(
        {Method::Post, "/public/feedback", Access::OptionalLogin,
         [&context](EndpointCall& call) -> std::optional<Json> {
             const RequestParams& params = call.params();
             const std::string content = params.requiredText("content");
             if (content.empty())
                 throw ServiceError(ErrorCode::BadRequest, "请输入反馈内容");
             // Checked before anything is written, so a refused picture list leaves no entry in
             // the feedback file.
             const Json images = feedbackImages(params);
             // Login is optional here; without a user the entry is stored with a null user_id.
             const auto user = call.userId();
             // append throws when the file cannot be opened, and then neither the log line nor the
             // thanks below is reached.
             context.feedback.append(
                 Json{{"time", timeText(context.now())},
                      {"user_id", user ? Json(*user) : Json(nullptr)},
                      {"platform", call.header("X-PLATFORM")},
                      {"version", call.header("X-APP-VERSION")},
                      {"content", content},
                      {"images", images},
                      {"image_files", feedbackImageFiles(images, call.origin(), context.uploads)}});
             context.log.info("feedback received (" + std::to_string(images.size()) + " images)");
             return beanEnvelope("感谢您的反馈, 我们会尽快处理");
         }});

    router.add({Method::Post, "/public/upload-image", Access::Public,
                [&context](EndpointCall& call) -> std::optional<Json> {
                    // The store picks the name under which the picture is kept, and the address is
                    // built from that name. feedbackImageFiles later takes it apart again.
                    const std::string name = context.uploads.storeImageField(call.request());
                    return dataEnvelope(Json{{"url", call.origin() + UploadStore::urlPath(name)}});
                }});
}

} // namespace devserver
