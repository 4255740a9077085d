/*
 * Loads the fixed preview textures listed in kFiles, chooses a tyre brand texture and finds which
 * folder holds CamTextures. It also resolves a car shape's stored texture names to .tga files in a
 * folder listing, loading each into its ShapeTextures slot and setting its plain-image and flip
 * flags.
 */
#include "preview/TextureSet.h"

#include <QDir>
#include <QFile>

#include "core/bytes/GamePaths.h"
#include "core/images/TgaImage.h"
#include "preview/TextureFolderListing.h"
#include "preview/TextureLoader.h"

namespace pw::preview {

using pw::bytes::joinPath;

const std::array<const char*, TextureSet::kCount> TextureSet::kFiles = {
    "CamTextures/TE-Shadow.tga",       "CamTextures/TE-Arm.tga",
    "CamTextures/TE-Glove.tga",        "CamTextures/stwheel.tga",
    "CamTextures/COCKPIT_DAMAGE.tga",  "CamTextures/wheel_michelin_0.tga",
    "CamTextures/wheel_mclaren_0.tga", "CamTextures/wheel_bridgestone_0.tga",
    "CamTextures/TE-Tread.bmp",        "CamTextures/new_steering_wheel_displays.tga",
};

// A brandIndex outside 0 to 2 gives texture 0.
TextureName TextureSet::brand(int brandIndex) const {
    switch (brandIndex) {
        case 0:
            return names[Bridgestone];
        case 1:
            return names[Michelin];
        case 2:
            return names[McLaren];
        default:
            return 0;
    }
}

TextureSetLoad LoadTextureSet(GlSink& gl, MessageSink& messages, const QString& folder) {
    TextureSetLoad load;
    for (int e = 0; e < TextureSet::kCount; ++e) {
        const QString path = joinPath(folder, QLatin1String(TextureSet::kFiles[size_t(e)]));
        // The tread is the only BMP and the only texture whose failure stops the load; the later
        // entries stay unloaded and the caller is told to end the program.
        if (e == TextureSet::Tread) {
            if (!LoadBMPTexture(gl, messages, path, load.set.names[size_t(e)])) {
                load.mustEndProgram = true;
                return load;
            }
        } else {
            LoadTGATexture(gl, messages, path, load.set.names[size_t(e)]);
        }
    }
    return load;
}

QString installedDataFolder(const QString& programFolder) {
    return QDir::cleanPath(joinPath(programFolder, QStringLiteral(PITWRIGHT_DATA_FROM_PROGRAM)));
}

QString textureStartFolder(const QString& currentFolder, const QString& programFolder) {
    const QString folder = QStringLiteral("CamTextures");
    // Tried in order: current folder, program folder, installed data folder; the current folder is
    // returned when none of them has CamTextures.
    for (const QString& candidate :
         {currentFolder, programFolder, installedDataFolder(programFolder)})
        if (pw::bytes::folderExists(joinPath(candidate, folder))) return candidate;
    return currentFolder;
}

namespace {

// "<name without its last three characters>tga"; only the file-name part of the stored name
// counts, so a stored name never leads out of the texture folder.
QString tgaName(const QByteArray& storedName) {
    const QString name = pw::bytes::fileNamePart(QString::fromLatin1(storedName));
    // E.g. a stored "cars/body.bmp" gives "body.tga"; a name of three characters or fewer gives
    // just "tga".
    return name.left(qMax(0, name.size() - 3)) + QStringLiteral("tga");
}

bool fileEndsWithTgaFooter(const QString& path) {
    QFile file(pw::bytes::resolvePath(path));
    // Only a regular file: a named pipe would hold the open for ever.
    if (!pw::bytes::fileExists(path) || !file.open(QIODevice::ReadOnly) || file.size() < 2)
        return false;
    file.seek(file.size() - 2);
    return images::endsWithTgaFooter(file.read(2));
}

}  // namespace

void ResolveShapeTexture(GlSink& gl, MessageSink& messages, const QString& startFolder,
                         const QByteArray& storedName, int k, ShapeTextures& textures) {
    ResolveShapeTexture(gl, messages, *TextureFolderListing::of(startFolder), storedName, k,
                        textures);
}

void ResolveShapeTexture(GlSink& gl, MessageSink& messages, const TextureFolderListing& folder,
                         const QByteArray& storedName, int k, ShapeTextures& textures) {
    // An index outside the set does nothing.
    if (k < 0 || size_t(k) >= textures.texture.size()) return;
    const QString plain = tgaName(storedName);
    // plainImage records whether the plain name exists, even when the hi_ file is the one chosen.
    textures.plainImage[size_t(k)] = folder.hasFile(plain);
    QString chosen = plain;
    if (folder.hasFile(QStringLiteral("hi_") + plain)) chosen = QStringLiteral("hi_") + plain;
    // With neither file present, the slot's texture and flip are left as they were.
    if (!folder.hasFile(chosen)) return;
    const QString path = folder.pathOf(chosen);
    textures.flip[size_t(k)] = fileEndsWithTgaFooter(path);
    LoadTGATexture(gl, messages, path, textures.texture[size_t(k)]);
}

void releaseShapeTextures(GlSink& gl, const ShapeTextures& textures) {
    // Names are deleted but not reset, so the caller replaces the set afterwards, as LoadShape
    // does.
    for (TextureName t : textures.texture)
        if (t != 0) gl.deleteTexture(t);
}

}  // namespace pw::preview
