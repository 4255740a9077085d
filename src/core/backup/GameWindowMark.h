#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace pw::backup {

// A game open in a window, across processes: while a window has a game open, its process holds
// the game's window mark, a lock file beside the game's write lock (".locks" in the backups
// folder, named after the game folder's canonical path, GameIdentity.h), so that a second window
// on the same game, through any spelling of its folder, finds the first. A mark left by a process
// that is no longer running is taken over. Another process asks the holder to bring its window
// forward by making a request file beside the mark, which the holder looks for.
class GameWindowMark {
public:
    // Takes the mark of gameFolder below root when no other running process holds it.
    GameWindowMark(const QString& root, const QString& gameFolder);
    ~GameWindowMark();
    GameWindowMark(const GameWindowMark&) = delete;
    GameWindowMark& operator=(const GameWindowMark&) = delete;

    // This process holds the mark.
    bool held() const { return held_; }
    // The process that holds it instead; 0 when this one does, or when the mark could not be
    // made or read at all (a window opens then as if alone: the write lock still guards writes).
    qint64 holder() const { return holder_; }

    // Asks the holder to bring its window forward; false when the request cannot be made.
    bool askHolderForward() const;
    // For the holder: true once after another process asked it forward.
    bool takeForwardRequest();

private:
    std::unique_ptr<QLockFile> file_;
    QString request_;
    bool held_ = false;
    qint64 holder_ = 0;
};

}  // namespace pw::backup
