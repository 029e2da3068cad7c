/*
 * Starts one upload per picture and then awaits them in list order, so the addresses line up with
 * the pictures whichever upload ends first.
 */
#include "image_uploads.h"

#include "component_data/data_source/remote/api.h"
#include "framework/failure.h"

#include <exception>
#include <vector>

QCoro::Task<QStringList> uploadImages(QList<FilePart> pictures) {
    // Tasks start eagerly: all uploads are on their way before the first is waited for.
    std::vector<QCoro::Task<ImageDO>> uploads;
    uploads.reserve(pictures.size());
    for (FilePart& picture : pictures)
        uploads.push_back(Api::instance().postPublicUploadImage(std::move(picture)));
    QStringList urls;
    std::exception_ptr failure;
    for (QCoro::Task<ImageDO>& upload : uploads) {
        try {
            const ImageDO image = co_await std::move(upload);
            if (!image.url || image.url->isEmpty())
                throw FormatFailure(QStringLiteral("ImageDO.url 缺失"));
            urls.append(*image.url);
        } catch (...) {
            // The loop goes on after a failure so the remaining uploads are still awaited. The
            // failure kept is the first in picture order, not the first in time.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return urls;
}
