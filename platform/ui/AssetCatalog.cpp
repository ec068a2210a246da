/*
 * Loads named images and colours from a resource root. Images are read from "Images/<name>" with
 * each known extension in turn and decoded; every result is kept in a mutex-guarded map, including
 * a failure. A sized request gets its own cache entry and prefers the SVG file. Colours are read
 * once from the colour index into a map and then only looked up.
 */
#include "ui/AssetCatalog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace ui {
namespace {

std::optional<Color> parseHex(const QString& text)
{
    // Only "#" followed by six or eight digits is accepted, so a short form such as "#FFF" returns
    // nothing.
    if (!text.startsWith('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    bool ok = false;
    const uint value = text.mid(1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    const bool hasAlpha = text.size() == 9;
    // With alpha, the last byte is split off. For example, "#FF800080" gives rgb 0xFF8000 and
    // alpha 0x80/255, about 0.5, which yields (255, 128, 0, 0.5).
    const uint rgb = hasAlpha ? value >> 8 : value;
    const double alpha = hasAlpha ? (value & 0xFF) / 255.0 : 1.0;
    return Color::rgb255(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF), alpha);
}

} // namespace

AssetCatalog::AssetCatalog(QString root) : root_(std::move(root)) {}

AssetCatalog& AssetCatalog::shared()
{
    // A function-local static over the compiled-in resource root, built on first use.
    static AssetCatalog catalog(QStringLiteral(":/TolvaneIntegrationApp"));
    return catalog;
}

template <class Load>
std::optional<Image> AssetCatalog::cached(const std::string& key, Load load) const
{
    {
        // The lock is released while decoding. Two threads asking for the same key may both load
        // it; try_emplace keeps whichever result was stored first, and both callers return that
        // one.
        std::lock_guard lock(imagesMutex_);
        if (auto it = images_.find(key); it != images_.end())
            return it->second;
    }
    std::optional<Image> image = load();
    std::lock_guard lock(imagesMutex_);
    // A missing image is stored as nullopt too, so the files are not searched again for it.
    return images_.try_emplace(key, std::move(image)).first->second;
}

std::optional<Image> AssetCatalog::image(const std::string& name) const
{
    return cached(name, [&] { return load(name); });
}

std::optional<Image> AssetCatalog::image(const std::string& name, const Size& size) const
{
    // Each size has its own cache entry, keyed by the name and both dimensions.
    return cached(name + "@" + std::to_string(size.width) + "x" + std::to_string(size.height), [&] { return load(name, size); });
}

std::optional<QByteArray> AssetCatalog::bundled(const QString& relativePath) const
{
    QFile file(root_ + "/" + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<Image> AssetCatalog::load(const std::string& name) const
{
    // The extensions are tried in order. A file that exists but fails to decode falls through to
    // the next extension.
    for (const char* extension : {".png", ".svg", ".gif", ".jpg"})
        if (const auto bytes = bundled("Images/" + QString::fromStdString(name) + extension))
            if (auto image = Image::fromData(foundation::Bytes(bytes->begin(), bytes->end())))
                return image;
    return std::nullopt;
}

std::optional<Image> AssetCatalog::load(const std::string& name, const Size& size) const
{
    const auto bytes = bundled("Images/" + QString::fromStdString(name) + ".svg");
    // Without an SVG file, the request falls back to the unsized image, which is cached under the
    // plain name as well.
    if (!bytes)
        return image(name);
    return Image::fromData(foundation::Bytes(bytes->begin(), bytes->end()), size);
}

std::optional<Color> AssetCatalog::color(const std::string& name)
{
    // The index is read on the first call only. A missing or unreadable file leaves an empty map,
    // so the file is not read again.
    if (!colors_) {
        colors_.emplace();
        if (const auto bytes = bundled("Colors.json")) {
            // Text that is not JSON gives an empty object, and entries whose value is not valid
            // hex are skipped.
            const QJsonObject index = QJsonDocument::fromJson(*bytes).object();
            for (auto it = index.begin(); it != index.end(); ++it)
                if (auto color = parseHex(it.value().toString()))
                    (*colors_)[it.key().toStdString()] = *color;
        }
    }
    auto it = colors_->find(name);
    if (it == colors_->end())
        return std::nullopt;
    return it->second;
}

} // namespace ui
