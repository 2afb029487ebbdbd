/*
 * Resets program-wide state before and after a test and passes the pauses in between to the chat
 * client's transcript.
 */
#include "support/ChatFixture.h"

#include "chat/modDAPI.h"
#include "chat/modUtil.h"

#include <QDir>
#include <QStandardPaths>

ChatFixture::ChatFixture(double clockSpeed)
{
    // Must come before the removal below, or dataFolder() would name the user's real folder.
    QStandardPaths::setTestModeEnabled(true);
    QDir(dataFolder()).removeRecursively();
    modDAPI::Reset();
    modUtil::ResetPauses();
    modUtil::pauseClock().speed = clockSpeed;
    modUtil::pauseClock().observer = [this](double seconds) { chat.notePause(seconds); };
}

ChatFixture::~ChatFixture()
{
    // The observer captured this object, so it must not outlive it.
    modUtil::pauseClock().observer = nullptr;
    modDAPI::Reset();
    modUtil::ResetPauses();
}

QString ChatFixture::dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
