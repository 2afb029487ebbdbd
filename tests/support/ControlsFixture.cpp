#include "support/ControlsFixture.h"

#include "chat/modDAPI.h"
#include "chat/modUtil.h"
#include "window/MenuShortcuts.h"
#include "window/Twips.h"

#include <QScrollBar>

ControlsFixture::ControlsFixture(double clockSpeed)
    : ChatFixture(clockSpeed),
      context{ui_, *window, chat, hostName, boxes, dialogs, [this] { ++recoverySaves; }, &menuTheme_,
              &controlDoorPrize_}
{
    ui_ = BuildControls(*window);
    BuildLaterControls(*window, ui_);
    new MenuShortcuts(*window, window.get());
    // The size and the view switches' ranges as the window's start-up leaves them.
    Twips::applyWindowSize(*window, Twips::kLeftColumnWidth, Twips::kStartHeight);
    ui_.HScroll2->setMaximum(2);
    ui_.HScroll3->setMaximum(1);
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
