#pragma once

#include "console/BrimlowControls.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class ChatLinkNotices;
class FileDialogs;
class ListFileCommands;
class MessageBoxes;
namespace wadapi {
class ChatClient;
}

// The host window: it creates the controls, hands each subsystem the controls and services
// it works on, connects to the chat client at start-up and lets it go at shutdown.
class frmBrimlow : public QMainWindow
{
    Q_OBJECT

public:
    inline static const QString kCaption = QStringLiteral("Brimlow v1.7");
    static constexpr int kStartupErrorNumber = 10001;
    inline static const QString kStartupErrorText = QStringLiteral("Failed to initialize DDE layer");

    frmBrimlow(wadapi::ChatClient &chatClient, MessageBoxes &messageBoxes, FileDialogs &fileDialogs,
               QWidget *parent = nullptr);
    ~frmBrimlow() override;

    // Start-up, run once before the window is first shown. False when the chat client could
    // not be reached: the error has been shown and the window must not be shown.
    bool Load();

    // The name the program gives itself on the chat client: its executable's file name
    // without folder and extension.
    static QString AppName();

    // Rewrites the recovery snapshot; the last step of the commands that change or announce
    // the lists.
    void SaveRecovery();

    BrimlowControls ui;
    // The host's own avatar name as last learned from the chat log; empty until then.
    QString hostName;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Shutdown();
    void mnuExit_Click();
    void mnuStay_Click();

    wadapi::ChatClient &chatClient_;
    MessageBoxes &messageBoxes_;
    FileDialogs &fileDialogs_;
    bool shutDown_ = false;

    // Subsystems, Qt-parented to the window.
    ListFileCommands *listFiles_ = nullptr;
    std::unique_ptr<ChatLinkNotices> chatLinkNotices_;
};
