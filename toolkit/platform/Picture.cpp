// SPDX-License-Identifier: MIT
#include "toolkit/platform/Picture.h"

#include "toolkit/platform/Display.h"
#include "toolkit/platform/Jpeg.h"

#include <QResource>

#include <map>
#include <tuple>

namespace tk {

namespace {

// Turns JPEG data into pixels when image() is first called and lets Pictures over the same bytes
// share the result. The map holds weak pointers and each Picture a strong one, so the pixels are
// freed with their last holder. Pictures made by fromPixels() never reach the map.
int g_decodeCount = 0;

using CacheKey = std::tuple<const char*, qsizetype, bool>;

// Decoded pictures by the data they came from; entries expire with the last window using them.
std::map<CacheKey, std::weak_ptr<const QImage>>& decodedPictures()
{
    static std::map<CacheKey, std::weak_ptr<const QImage>> cache;
    return cache;
}

QImage decode(const QByteArray& data, bool palette)
{
    ++g_decodeCount;
    return decodeJpeg(data, palette ? JpegColours::Palette236 : JpegColours::Full);
}

} // namespace

Picture::Picture(QByteArray jpeg) : m_data(std::move(jpeg))
{
}

Picture Picture::fromResource(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return Picture();
    // Pictures are stored uncompressed, so the data can be used in place.
    QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                          ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
                          : resource.uncompressedData();
    return Picture(std::move(data));
}

Picture Picture::fromPixels(QImage pixels)
{
    Picture picture;
    picture.m_decoded = std::make_shared<const QImage>(std::move(pixels));
    return picture;
}

const QImage& Picture::image()
{
    // Static because the function returns a reference, which must outlive the call.
    static const QImage blank;
    if (m_decoded)
        return *m_decoded;
    if (m_data.isEmpty())
        return blank;

    const bool palette = displayDepth() <= 8;
    // The key compares the buffer's address, not its contents, so equal bytes in separate buffers
    // decode separately. A Picture keeps m_data beside m_decoded, so a live entry's address cannot
    // be reused for other bytes.
    const CacheKey key{m_data.constData(), m_data.size(), palette};
    auto& cache = decodedPictures();
    // An expired entry locks to null, so the decode below runs again and overwrites it.
    if (auto it = cache.find(key); it != cache.end())
        m_decoded = it->second.lock();
    if (!m_decoded) {
        m_decoded = std::make_shared<const QImage>(decode(m_data, palette));
        cache[key] = m_decoded;
    }
    return *m_decoded;
}

int Picture::decodeCount()
{
    return g_decodeCount;
}

} // namespace tk
