/*
 * Reads QR codes with the ZBar library: the picture is turned into tightly packed grey bytes,
 * scanned, and the text of each symbol copied out.
 */
#include "qr_reader.h"

#include <memory>
#include <zbar.h>

QStringList readQrCodes(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // The reader wants the rows packed, without the padding QImage may keep at their ends.
    QByteArray packed;
    packed.reserve(grey.width() * grey.height());
    // QImage aligns rows to 4 bytes: at a width of 33 each row takes 36, of which 33 are copied.
    for (int y = 0; y < grey.height(); ++y)
        packed.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());

    std::unique_ptr<zbar::zbar_image_scanner_t, decltype(&zbar::zbar_image_scanner_destroy)>
        scanner(zbar::zbar_image_scanner_create(), &zbar::zbar_image_scanner_destroy);
    // ZBAR_NONE addresses all symbologies, so this must come before QR codes are enabled again.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    std::unique_ptr<zbar::zbar_image_t, decltype(&zbar::zbar_image_destroy)> image(
        zbar::zbar_image_create(), &zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), unsigned(grey.width()), unsigned(grey.height()));
    // Without a cleanup function ZBar does not free the bytes; packed is declared before the image
    // and so outlives it.
    zbar::zbar_image_set_data(image.get(), packed.constData(), unsigned(packed.size()), nullptr);

    QStringList texts;
    // Zero means nothing found, a negative value an error; both give an empty list.
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0)
        return texts;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar::zbar_symbol_next(symbol))
        texts << QString::fromUtf8(zbar::zbar_symbol_get_data(symbol),
                                   int(zbar::zbar_symbol_get_data_length(symbol)));
    return texts;
}
