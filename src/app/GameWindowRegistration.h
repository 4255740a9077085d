#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QWidget;

namespace pw::backup {
class GameWindowMark;
}

namespace pw::app {

class MessageSink;

// The window registers itself on the game it has open (backup::GameWindowMark), so that a second
// copy of the program started on the same game finds it: that copy asks whether to bring this
// window forward instead, and this window, asked, comes forward.
class GameWindowRegistration : public QObject {
    Q_OBJECT
public:
    // Marks below backupsRoot (the folder of the game locks, backup::backupsFolder()).
    GameWindowRegistration(QWidget& window, const QString& backupsRoot);
    ~GameWindowRegistration() override;

    // Registers the window on gameFolder. When another copy of the program has the game open,
    // asks through messages; false when the user chose to bring that window forward (it has
    // been asked to come forward, and this copy should end without showing its window).
    bool registerGame(const QString& gameFolder, MessageSink& messages);
    // This window holds the game's mark.
    bool registered() const;

signals:
    // Another copy asked this window forward, and it came.
    void broughtForward();

private:
    void comeForwardWhenAsked();

    QWidget& window_;
    QString root_;
    std::unique_ptr<backup::GameWindowMark> mark_;
    QTimer watch_;
};

}  // namespace pw::app
