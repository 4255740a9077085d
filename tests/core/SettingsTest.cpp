/*
 * Tests the settings store and the install entry, each inside a throwaway settings folder that an
 * IsolatedSettings object sets up for its own lifetime. A table of every stored key with a sample
 * value drives the read, write and round-trip tests. The sample values carry backslashes, quotes,
 * spaces, '=' and ';', so the file format must keep them intact. Reads go through a helper that
 * passes a marker default, which tells a missing key apart from any real value. The tests also
 * check that reading never creates a file and that rewriting unchanged values leaves the file
 * untouched.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "FileTimes.h"
#include "IsolatedSettings.h"
#include "core/location/GameInstall.h"
#include "core/location/SettingsStore.h"

using namespace pw::location;
using pw::test::IsolatedSettings;

namespace {
// Section and name of one stored value, kept as Latin-1 C strings and turned into QStrings only
// when the store is called.
struct Key {
    const char* section;
    const char* name;
};

// Every value the program keeps, with a value typical of what it stores there.
struct StoredValue {
    Key key;
    const char* value;
};

// Each camera value differs by one from the default checked in the first test (70 against 69, -28
// against -27), so a round trip that fell back to the default would fail.
const StoredValue kStored[] = {
    {{settings::kNoSection, settings::kGP4Path}, "C:\\Games\\GP4\\GP4.exe"},
    {{settings::kNoSection, settings::kCarsWadPath}, "/home/me/gp4/cars.wad"},
    {{settings::kNoSection, settings::kGpiPath}, "C:\\Games\\GP4\\MenuData\\PC\\GP2001\\images\\"},
    {{settings::kSection, settings::kVirtualCam[0].name}, "70"},
    {{settings::kSection, settings::kVirtualCam[1].name}, "-28"},
    {{settings::kSection, settings::kVirtualCam[2].name}, "66"},
    {{settings::kSection, settings::kVirtualCam[3].name}, "-91"},
    {{settings::kSection, settings::kVirtualCam[4].name}, "-40"},
    {{settings::kSection, settings::kVirtualCam[5].name}, "1"},
    {{settings::kSection, settings::kLoadTeamPath}, "/home/me/teams/Ferrari's 2001.car"},
    {{settings::kSection, settings::kSaveTeamPath}, "D:\\teams\\new.car"},
    {{settings::kSection, settings::kLoadPerfsPath}, "perf = 1.txt"},
    {{settings::kSection, settings::kSavePerfsPath}, "D:\\perfs\\x;y.g4p"},
};

// Reads with "<missing>" as the default, which no stored value equals, so the result shows whether
// the key was found.
QString readBack(const SettingsStore& store, const Key& key) {
    return store.read(QString::fromLatin1(key.section), QString::fromLatin1(key.name),
                      QStringLiteral("<missing>"));
}
}  // namespace

TEST(Settings, VirtualCameraDefaultsAndFieldsFollowTheWindowOrder) {
    const char* names[] = {"VirtualCamX",   "VirtualCamY",     "VirtualCamZ",
                           "VirtualCamDir", "VirtualCamPitch", "VirtualCamRoll"};
    const char* defaults[] = {"69", "-27", "65", "-90", "-39", "0"};
    for (size_t i = 0; i < settings::kVirtualCam.size(); ++i) {
        EXPECT_STREQ(settings::kVirtualCam[i].name, names[i]);
        EXPECT_STREQ(settings::kVirtualCam[i].defaultValue, defaults[i]);
        // Field ids step by 10 from 104, one per camera value in window order: 104 for VirtualCamX
        // up to 154 for VirtualCamRoll.
        EXPECT_EQ(settings::kVirtualCam[i].fieldId, 104 + 10 * int(i));
    }
}

TEST(Settings, MissingValuesYieldTheCallersDefaultAndReadingCreatesNothing) {
    IsolatedSettings isolated;
    // A store over the empty isolated folder, where nothing has been written yet.
    const SettingsStore store;
    for (const StoredValue& s : kStored) {
        SCOPED_TRACE(s.key.name);
        EXPECT_EQ(readBack(store, s.key), QStringLiteral("<missing>"));
    }
    // When each camera's own default is passed in, that default comes back unchanged.
    for (const auto& cam : settings::kVirtualCam)
        EXPECT_EQ(store.read(settings::kSection, cam.name, cam.defaultValue),
                  QString::fromLatin1(cam.defaultValue));
    // Reading must not create the settings file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(store.location()));
}

TEST(Settings, EveryValueRoundTripsThroughANewStoreInItsSection) {
    IsolatedSettings isolated;
    {
        // The writing store is destroyed at the end of this scope, so the values are read back
        // through a separate store.
        SettingsStore store;
        for (const StoredValue& s : kStored)
            EXPECT_TRUE(store.write(s.key.section, s.key.name, QString::fromLatin1(s.value)));
    }
    const SettingsStore store;
    // The file sits directly in the isolated folder under a fixed file name.
    EXPECT_EQ(store.location(), isolated.folder() + QStringLiteral("/Quillon's Tools.ini"));
    for (const StoredValue& s : kStored) {
        SCOPED_TRACE(s.key.name);
        EXPECT_EQ(readBack(store, s.key), QString::fromLatin1(s.value));
        // The same name in the other section is a different value.
        const Key other{s.key.section[0] ? settings::kNoSection : settings::kSection, s.key.name};
        EXPECT_EQ(readBack(store, other), QStringLiteral("<missing>"));
    }
    // The file keeps the key's layout: section values in [Pitwright], the others outside it.
    QSettings file(store.location(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Pitwright/VirtualCamDir")).toString(),
              QStringLiteral("-91"));
    EXPECT_EQ(file.value(QStringLiteral("GP4Path")).toString(),
              QStringLiteral("C:\\Games\\GP4\\GP4.exe"));
}

// Storing what is stored already writes nothing (the window stores its camera on every close);
// what another instance stored since is compared, not what this one read at its start.
TEST(Settings, OnlyValuesThatDifferFromTheStoreAreWritten) {
    IsolatedSettings isolated;
    SettingsStore store;
    const std::vector<std::pair<QString, QString>> cam{{"VirtualCamX", "70"},
                                                       {"VirtualCamY", "-28"}};
    // The first write creates the file with both values.
    ASSERT_TRUE(store.write(settings::kSection, cam));
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addDays(-2);
    // Backdates the file by two days, so an unneeded rewrite would show as a changed modification
    // time; an empty string from the helper means it succeeded.
    ASSERT_EQ(pw::test::setModifiedTime(store.location(), longAgo), QString());
    ASSERT_TRUE(store.write(settings::kSection, cam));
    // Writing the identical values a second time must leave the backdated time as it was.
    EXPECT_EQ(QFileInfo(store.location()).lastModified().toUTC(), longAgo.toUTC())
        << "rewritten with the same values";

    // Another instance (another process: this one's stores share what they read) stores -175.
    QFile file(store.location());
    // Replaces the file's contents directly rather than through a second store, because stores in
    // one process share what they read; VirtualCamX now differs on disk, while VirtualCamY still
    // matches.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Pitwright]\nVirtualCamX=-175\nVirtualCamY=-28\n");
    file.close();
    // The store compares against the -175 now on disk, not the 70 it wrote earlier, so it must
    // write 70 again.
    ASSERT_TRUE(store.write(settings::kSection, cam));
    // Fresh stores see 70 restored and -28 unchanged.
    EXPECT_EQ(SettingsStore().read(settings::kSection, "VirtualCamX", {}), QStringLiteral("70"));
    EXPECT_EQ(SettingsStore().read(settings::kSection, "VirtualCamY", {}), QStringLiteral("-28"));
}

TEST(Settings, IsolationRestoresThePreviousPlace) {
    // Each nested isolation points the user config folder at its own fresh folder. Leaving a scope
    // points it back at the enclosing one, and leaving the outermost restores the settings folder
    // seen before.
    const QString before = settingsFolder();
    QString inner;
    {
        IsolatedSettings outer;
        {
            IsolatedSettings nested;
            inner = nested.folder();
            EXPECT_EQ(userConfigFolder(), nested.folder());
        }
        EXPECT_EQ(userConfigFolder(), outer.folder());
        EXPECT_NE(outer.folder(), inner);
    }
    EXPECT_EQ(settingsFolder(), before);
}

TEST(InstallEntry, MissingEntryIsNeverCreatedByReadingAndRoundTrips) {
    IsolatedSettings isolated;
    // With no entry written, the read yields an empty optional and, like the settings reads,
    // creates no file.
    EXPECT_FALSE(ReadInstallDirectory().has_value());
    EXPECT_FALSE(QFileInfo::exists(InstallEntryLocation()));
    EXPECT_TRUE(InstallEntryLocation().startsWith(isolated.folder()));

    // A directory containing spaces is stored and read back unchanged.
    ASSERT_TRUE(WriteInstallDirectory(QStringLiteral("/games/Grand Prix 4")));
    EXPECT_EQ(ReadInstallDirectory(), QStringLiteral("/games/Grand Prix 4"));
    // Same key path and value name as the game's own entry.
    QSettings file(InstallEntryLocation(), QSettings::IniFormat);
    EXPECT_EQ(
        file.value(QStringLiteral("Software/Infogrames/Grand Prix 4/1.00/Install Dir/Directory"))
            .toString(),
        QStringLiteral("/games/Grand Prix 4"));
}
