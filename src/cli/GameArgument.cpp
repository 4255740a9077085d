/*
 * Turns a command's game argument into the game's file paths, and reads that game's values for the
 * commands. readGame reads through values::ReadGame and then goes over what it could not read: the
 * save-state file, the cars archive, and the car-shape names of an unknown build. By the caller's
 * Unreadable choice, each is refused, noted with its values left as they are, or noted with its
 * values left out and marked in game.unread. Every GameFileError that leaves readGame becomes a
 * CliError with status 2.
 */
#include "cli/GameArgument.h"

#include <QDir>
#include <QFileInfo>

#include "cli/CliError.h"
#include "core/bytes/GamePaths.h"
#include "core/location/GameInstall.h"
#include "core/location/SettingsStore.h"
#include "core/tables/ExeTables.h"
#include "core/values/NamedValues.h"

namespace pw::cli {

transfer::GameFiles gameInFolder(const QString& folder) {
    // The path is made absolute, cleaned and resolved, so a relative folder such as "." gives the
    // same paths as its full name.
    const QFileInfo info(folder);
    if (!info.isDir()) throw CliError(QStringLiteral("%1: no such folder").arg(folder));
    location::GameInstall game;
    game.found = true;
    game.folder = bytes::resolvePath(QDir::cleanPath(info.absoluteFilePath()));
    transfer::GameFiles files;
    files.folder = game.folder;
    files.exe = bytes::resolvePath(bytes::joinPath(game.folder, QStringLiteral("GP4.exe")));
    files.saveState = location::SaveStatePath(game);
    files.carsArchive =
        bytes::resolvePath(bytes::joinPath(game.folder, QStringLiteral("cars.wad")));
    files.imagesFolder = location::GameImagesFolder(game);
    // Only GP4.exe must exist here. A missing save-state file or cars archive is dealt with by
    // readGame, according to the caller's choice.
    if (!bytes::fileExists(files.exe))
        throw CliError(QStringLiteral("%1: the folder holds no game (no GP4.exe)").arg(folder));
    return files;
}

transfer::GameFiles gameOfEditor() {
    const location::SettingsStore settings;
    // Reads the same settings the window uses, so with no folder given the command works on the
    // game the editor would open.
    const location::GameInstall game = location::ResolveGameFolder(settings);
    if (!game.found)
        throw CliError(QStringLiteral(
            "no game found: give its folder, or choose it once in the window (Options > \"Change "
            "GP4 Path\")"));
    return transfer::LocateGameFiles(game, settings);
}

namespace {

// What the save-state file holds, and what is read only with it (the performance block).
constexpr unsigned kSaveStateValues = values::TeamData | values::TyreBrands | values::DriverData;

// A file of the game whose values could not be read: refused, or skipped with a note.
void unreadable(const QString& line, unsigned sections, Unreadable choice, ImportedGame& game,
                QStringList& notes) {
    // Refuse throws for every file. Note throws only when the save-state values are the ones
    // missing, and lets the others through with a note. Skip always notes and adds the sections to
    // game.unread. For example, a missing cars.wad is a note under Note and an error under Refuse.
    if (choice == Unreadable::Refuse ||
        (choice == Unreadable::Note && sections == kSaveStateValues))
        throw CliError(line);
    if (choice == Unreadable::Note) {
        notes << line + QStringLiteral("; they are left as they are");
        return;
    }
    game.unread |= sections;
    notes << line + QStringLiteral("; its values are left out");
}

}  // namespace

ImportedGame readGame(const transfer::GameFiles& files, QStringList& notes, ReadFor purpose,
                      Unreadable choice) {
    const QString savePath = QDir::toNativeSeparators(files.saveState);
    const QString archivePath = QDir::toNativeSeparators(files.carsArchive);
    try {
        // unread starts at 0, meaning nothing is left out. The record stays empty unless the game
        // is read for an export.
        ImportedGame game{files, {}, {}, 0};
        // What each file is before it is read: an export writes only into the same bytes.
        if (purpose == ReadFor::Export) game.record = transfer::RecordImport(files);
        // Only an export writes: the values alone are read from a game on a read-only disk too.
        const auto access = purpose == ReadFor::Export ? bytes::GameFile::Access::ReadWrite
                                                       : bytes::GameFile::Access::ReadOnly;
        values::GameFilePaths paths{files.folder, files.exe, files.saveState, files.carsArchive};
        try {
            game.read = values::ReadGame(paths, {}, access);
        } catch (const bytes::GameFileError& e) {
            // A save-state file there but unreadable: the rest is read without it.
            if (choice != Unreadable::Skip || QDir::toNativeSeparators(e.file()) != savePath ||
                !bytes::fileExists(files.saveState))
                throw;
            // Reached only under Skip, and only for a save-state file that exists but cannot be
            // read. The sections are marked unread before the game is read again with the
            // save-state path cleared.
            unreadable(e.message(), kSaveStateValues, choice, game, notes);
            paths.saveState.clear();
            game.read = values::ReadGame(paths, {}, access);
        }
        values::GameRead& read = game.read;
        // A missing save-state file. The test on game.unread keeps a save-state file already
        // skipped above from being noted a second time, whatever saveStateFound says after the
        // second read.
        if (!read.saveStateFound && !(game.unread & kSaveStateValues))
            unreadable(QStringLiteral("%1: file not found; without it the game's values cannot "
                                      "all be read")
                           .arg(savePath),
                       kSaveStateValues, choice, game, notes);
        // A damaged archive is a damaged game file for an apply too.
        if (read.archiveError && choice != Unreadable::Skip) throw *read.archiveError;
        // Only Skip reaches here with an archive error. Of the archive's problems, at most one is
        // reported, in this order: an error, a missing file, then a missing collision mesh. Each
        // costs only the wheel positions.
        if (read.archiveError)
            unreadable(read.archiveError->message(), values::TyrePositions, choice, game, notes);
        else if (read.wheels == archive::TyreReadResult::ArchiveMissing)
            unreadable(QStringLiteral("%1: file not found; without it the wheel positions cannot "
                                      "be read")
                           .arg(archivePath),
                       values::TyrePositions, choice, game, notes);
        else if (read.wheels == archive::TyreReadResult::NoCollisionMesh)
            unreadable(QStringLiteral("%1: %2; the wheel positions cannot be read")
                           .arg(archivePath, QLatin1String(archive::kNoCollisionMesh)),
                       values::TyrePositions, choice, game, notes);
        // The unknown-build message is looked for among the read's notes. Under Note, the apply
        // goes on with the car-shape names left as they are.
        if (read.notes.contains(QLatin1String(tables::kUnknownVersionMessage)))
            unreadable(QStringLiteral("%1: an unknown build of the game (version byte %2); its "
                                      "car-shape names cannot be read")
                           .arg(QDir::toNativeSeparators(files.exe))
                           .arg(read.model.versionByte),
                       values::CarShapeNames, choice, game, notes);
        // Set in every case, also for ReadFor::Values, where the record is otherwise left as
        // default-constructed.
        game.record.game.versionByte = read.model.versionByte;
        return game;
    } catch (const bytes::GameFileError& e) {
        // Errors from RecordImport, from the read and from a rethrown archive error all come out
        // as one line with status 2. A CliError from unreadable passes through as it is.
        throw CliError(e.message());
    }
}

}  // namespace pw::cli
