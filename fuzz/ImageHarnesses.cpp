// The picture readers: TGA and BMP textures, and the team pictures (.gpi, raw pixels) at both
// of their sizes. Input: the file.

#include "Harness.h"
#include "core/bytes/ByteIO.h"
#include "core/images/BmpImage.h"
#include "core/images/TeamImages.h"
#include "core/images/TeamPictures.h"
#include "core/images/TgaImage.h"

namespace pw::fuzz {

namespace {
// The number of bytes an image's pixels must fill. The width is widened to qint64 before
// multiplying, so large dimensions cannot overflow int. For example, 7×5 RGBA gives 140.
qint64 pixelBytes(const images::DecodedImage& image) {
    return qint64(image.width) * image.height * image.bytesPerPixel();
}
}  // namespace

void fuzzTga(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    const images::TgaResult r = images::decodeTga(bytes, QStringLiteral("fuzzed.tga"));
    // Exactly one of the two holds: decoded pixels or an error message.
    promise(r.ok() != r.error.has_value(), "a TGA gives pixels or a message");
    if (r.ok())
        promise(r.image->pixels.size() == pixelBytes(*r.image), "the pixels fill the image");
    // Called only so that it runs on arbitrary bytes; its result is not checked.
    images::endsWithTgaFooter(bytes);
}

void fuzzBmp(const uint8_t* data, size_t size) {
    const images::BmpResult r =
        images::decodeBmp(bytesOf(data, size), QStringLiteral("fuzzed.bmp"));
    if (r.hasPixels())
        promise(r.image->pixels.size() == qint64(r.image->width) * r.image->height * 3,
                "the pixels fill the image");
    else
        promise(!r.messages.isEmpty(), "a BMP without pixels says why");
}

void fuzzTeamPicture(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    const struct {
        int width, height;
    } sizes[] = {{images::kDriverPictureSize, images::kDriverPictureSize},
                 {images::kGridCarWidth, images::kGridCarHeight}};
    // Each size reads the same bytes independently. A refusal at one size does not skip the other.
    for (const auto& s : sizes) {
        QImage image;
        if (accepted([&] {
                bytes::GameFile file(bytes, QStringLiteral("33.gpi"));
                image = images::readTeamPicture(file, s.width, s.height);
            }))
            promise(image.width() == s.width && image.height() == s.height,
                    "a picture read has its size");
    }
}

}  // namespace pw::fuzz
