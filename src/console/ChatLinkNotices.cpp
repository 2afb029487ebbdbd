/*
 * Turns trouble on the chat link into notices handed to messageBoxes_. Lines the chat client did
 * not take gather in notHeard_, and the whole notice is rebuilt from that list at each new one.
 * Presence changes and a refused host name have notices of their own, under separate titles.
 */
#include "console/ChatLinkNotices.h"

#include "window/MessageBoxes.h"

#include <utility>

ChatLinkNotices::ChatLinkNotices(QWidget &window, MessageBoxes &messageBoxes)
    : window_(window), messageBoxes_(messageBoxes)
{
}

void ChatLinkNotices::notHeard(const QString &line)
{
    notHeard_ << line;
    // One line comes in per call, so dropping one keeps the list at kShownLines; two lines past
    // that limit raise earlier_ by 2.
    if (notHeard_.size() > kShownLines) {
        notHeard_.removeFirst();
        ++earlier_;
    }
    QString text = QStringLiteral("The chat client did not take these lines (it refused them, stayed busy, did not "
                                  "answer in time, or was gone), so the room may not have heard them. "
                                  "Repeat any that matter; the lists are as the commands left them.\n\n");
    // The count is filled in before the lines are joined on, so a "%1" inside a chat line stays as
    // it was said.
    if (earlier_ > 0)
        text += QStringLiteral("(%1 earlier lines not shown)\n").arg(earlier_);
    text += notHeard_.join(u'\n');
    messageBoxes_.updateNotice(&window_, kNotHeardTitle, text);
}

void ChatLinkNotices::presence(bool present)
{
    const QString text = present
                             ? QStringLiteral("The chat client is back, and Brimlow has connected to it again. "
                                              "Lines said while it was gone are listed under \"%1\".")
                                   .arg(kNotHeardTitle)
                             : QStringLiteral("The chat client has left. Until it is back, nothing Brimlow says "
                                              "reaches the room; Brimlow connects to it again by itself when it "
                                              "returns.");
    messageBoxes_.updateNotice(&window_, kChatClientTitle, text);
}

void ChatLinkNotices::hostNameRefused(const QByteArray &answer)
{
    // The exchange sets the flag and hands back its old value, so the first refusal gets through
    // and later ones return here.
    if (std::exchange(hostNameRefusalTold_, true))
        return;
    // The answer itself is not shown: it may be megabytes, or hold what a box cannot show.
    messageBoxes_.updateNotice(
        &window_, kHostNameTitle,
        QStringLiteral("The chat client was asked who the host is and answered with %1 bytes that are no avatar "
                       "name (too long, or holding a line break, a control character, a "
                       "character Windows-1252 does not define, \": \" or a marker). Brimlow refused the answer "
                       "and learns the host from the chat log instead, as it does with a chat client that "
                       "cannot say.")
            .arg(answer.size()));
}
