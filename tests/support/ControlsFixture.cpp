#include "support/ControlsFixture.h"

#include "chat/modDAPI.h"
#include "chat/modUtil.h"

ControlsFixture::ControlsFixture(double clockSpeed)
    : ChatFixture(clockSpeed),
      context{ui_, *window, chat, hostName, boxes, dialogs, [this] { ++recoverySaves; }, &menuTheme_,
              &controlDoorPrize_}
{
    ui_ = BuildControls(*window);
    BuildLaterControls(*window, ui_);
    if (modDAPI::Connect(chat, QStringLiteral("brimlow")) != 0)
        qFatal("the in-process chat client refused the connection");
    window->show();
    chat.clearRequests();
}

ControlsFixture::~ControlsFixture()
{
    // As the window does when it closes: waits end, and the chat client is let go.
    modUtil::EndAllPauses();
    modDAPI::Disconnect();
    window.reset();
}
