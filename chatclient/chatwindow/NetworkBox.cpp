/*
 * Collects the settings for an IRC connection from its fields, hands them to the network room, and
 * shows what the room reports back. Connect goes through connectClicked, which builds a fresh
 * NetworkSettings, while Disconnect and Reconnect now go straight to the room. A click changes
 * nothing on screen by itself: the state label, the countdown and the enabled controls follow
 * stateChanged through showState, which ends in updateButtons. The constructor connects the
 * signals only after the fields hold their defaults, then calls showState and showWaiting once for
 * the starting picture.
 */
#include "chatwindow/NetworkBox.h"

#include "chatwindow/FieldCaption.h"

#include "network/NetworkRoom.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The customary IRC ports with and without TLS. The TLS box swaps one for the other.
constexpr int kTlsPort = 6697;
constexpr int kPlainPort = 6667;

QLineEdit *field(const QString &name, const QString &text, QWidget *parent)
{
    auto *result = new QLineEdit(text, parent);
    result->setObjectName(name);
    return result;
}

} // namespace

NetworkBox::NetworkBox(NetworkRoom &network, const NetworkSettings &defaults, QWidget *parent)
    : QGroupBox(QStringLiteral("Network room (IRC)"), parent), network_(network), defaults_(defaults)
{
    server = field(QStringLiteral("networkServer"), defaults.host, this);
    server->setPlaceholderText(QStringLiteral("irc.example.net"));
    port = new QSpinBox(this);
    port->setObjectName(QStringLiteral("networkPort"));
    port->setRange(1, 65535);
    port->setValue(defaults.port);
    tls = new QCheckBox(QStringLiteral("TLS"), this);
    tls->setObjectName(QStringLiteral("networkTls"));
    // Set before toggled is connected, so a default port is kept as given, even 6667 together with
    // TLS.
    tls->setChecked(defaults.tls);
    tls->setToolTip(QStringLiteral("The server's certificate and name are checked against the trusted authorities"));
    nick = field(QStringLiteral("networkNick"), QString::fromUtf8(defaults.nick), this);
    nick->setToolTip(QStringLiteral("The host's avatar name on the network"));
    channel = field(QStringLiteral("networkChannel"), QString::fromUtf8(defaults.channel), this);
    channel->setPlaceholderText(QStringLiteral("#room"));
    password = field(QStringLiteral("networkPassword"), QString::fromUtf8(defaults.password), this);
    password->setEchoMode(QLineEdit::Password);
    password->setPlaceholderText(QStringLiteral("none"));
    password->setToolTip(QStringLiteral("The server's password, if it has one"));
    account = field(QStringLiteral("networkAccount"), QString::fromUtf8(defaults.account), this);
    account->setPlaceholderText(QStringLiteral("none"));
    account->setToolTip(QStringLiteral("The host's account on the network, logged in to as the host connects"));
    accountPassword = field(QStringLiteral("networkAccountPassword"), QString::fromUtf8(defaults.accountPassword), this);
    accountPassword->setEchoMode(QLineEdit::Password);
    accountPassword->setToolTip(QStringLiteral("The account's password; with a client certificate, none is needed"));
    loginOptional = new QCheckBox(QStringLiteral("Go on without the account if the login fails"), this);
    loginOptional->setObjectName(QStringLiteral("networkLoginOptional"));
    loginOptional->setChecked(defaults.goOnWithoutLogin);
    connectButton = new QPushButton(QStringLiteral("Connect"), this);
    connectButton->setObjectName(QStringLiteral("networkConnect"));
    disconnectButton = new QPushButton(QStringLiteral("Disconnect"), this);
    disconnectButton->setObjectName(QStringLiteral("networkDisconnect"));
    reconnectButton = new QPushButton(QStringLiteral("Reconnect now"), this);
    reconnectButton->setObjectName(QStringLiteral("networkReconnectNow"));
    reconnectButton->setToolTip(QStringLiteral("Try the server again now rather than at the end of the pause"));
    state = new QLabel(this);
    state->setObjectName(QStringLiteral("networkState"));
    state->setWordWrap(true);
    waiting = new QLabel(this);
    waiting->setObjectName(QStringLiteral("networkWaiting"));
    waiting->setWordWrap(true);
    waiting->setToolTip(QStringLiteral("The log shows these lines already; the room gets them in turn"));

    auto *layout = new QGridLayout(this);
    const auto caption = [this](const QString &text, QWidget *field) { return fieldCaption(text, field, this); };
    layout->addWidget(caption(QStringLiteral("Server:"), server), 0, 0);
    layout->addWidget(server, 0, 1);
    layout->addWidget(caption(QStringLiteral("Port:"), port), 0, 2);
    layout->addWidget(port, 0, 3);
    layout->addWidget(tls, 0, 4);
    layout->addWidget(caption(QStringLiteral("Nickname:"), nick), 1, 0);
    layout->addWidget(nick, 1, 1);
    layout->addWidget(caption(QStringLiteral("Channel:"), channel), 1, 2);
    layout->addWidget(channel, 1, 3, 1, 2);
    layout->addWidget(caption(QStringLiteral("Password:"), password), 2, 0);
    layout->addWidget(password, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(connectButton);
    buttons->addWidget(disconnectButton);
    buttons->addWidget(reconnectButton);
    layout->addWidget(caption(QStringLiteral("Account:"), account), 3, 0);
    layout->addWidget(account, 3, 1);
    layout->addWidget(caption(QStringLiteral("Account password:"), accountPassword), 3, 2);
    layout->addWidget(accountPassword, 3, 3, 1, 2);
    layout->addWidget(loginOptional, 4, 1, 1, 4);
    layout->addLayout(buttons, 5, 0, 1, 5);
    layout->addWidget(state, 6, 0, 1, 5);
    layout->addWidget(waiting, 7, 0, 1, 5);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(3, 1);

    // The usual port of the other kind of connection follows the TLS box, unless the person
    // has chosen a port of their own.
    connect(tls, &QCheckBox::toggled, this, [this](bool on) {
        // Tests for the usual port of the kind just left. Ticking TLS with 6667 in the box gives
        // 6697, while 7000 stays 7000.
        if (port->value() == (on ? kPlainPort : kTlsPort))
            port->setValue(on ? kTlsPort : kPlainPort);
    });
    // These are the text fields updateButtons looks at. The server password is left out because it
    // may be empty and has no say in whether Connect is enabled.
    for (QLineEdit *edit : {server, nick, channel, account, accountPassword})
        connect(edit, &QLineEdit::textChanged, this, &NetworkBox::updateButtons);
    connect(connectButton, &QPushButton::clicked, this, &NetworkBox::connectClicked);
    connect(disconnectButton, &QPushButton::clicked, &network_, &NetworkRoom::leave);
    connect(reconnectButton, &QPushButton::clicked, &network_, &NetworkRoom::reconnectNow);
    connect(&network_, &NetworkRoom::stateChanged, this, &NetworkBox::showState);
    connect(&network_, &NetworkRoom::waitingChanged, this, &NetworkBox::showWaiting);
    countdown_.setInterval(1000);
    // Nothing is counted here: each tick asks the room for its text again, so the label cannot
    // drift from the real pause.
    connect(&countdown_, &QTimer::timeout, this, [this] { state->setText(network_.stateText()); });
    showState();
    showWaiting();
}

void NetworkBox::connectClicked()
{
    // Starts from the defaults so that settings with no field here, such as the client
    // certificate's file, reach the connection too.
    NetworkSettings settings = defaults_;
    settings.host = server->text().trimmed();
    // The spin box keeps the value within 1 to 65535, so the cast loses nothing.
    settings.port = static_cast<quint16>(port->value());
    settings.tls = tls->isChecked();
    settings.nick = nick->text().trimmed().toUtf8();
    settings.channel = channel->text().trimmed().toUtf8();
    // A channel typed without its prefix gets one: "room" becomes "#room", while "#room" and
    // "&room" stay as they are. An empty name does not get this far, since Connect is disabled
    // without one.
    if (!settings.channel.startsWith('#') && !settings.channel.startsWith('&'))
        settings.channel.prepend('#');
    // Neither password is trimmed, unlike the other text fields, because a blank at either end may
    // be part of it.
    settings.password = password->text().toUtf8();
    settings.account = account->text().trimmed().toUtf8();
    settings.accountPassword = accountPassword->text().toUtf8();
    settings.goOnWithoutLogin = loginOptional->isChecked();
    network_.join(settings);
}

void NetworkBox::showState()
{
    state->setText(network_.stateText());
    // Started with the pause, so each tick falls on a whole second of what is left.
    if (network_.state() == IrcConnection::State::Reconnecting)
        countdown_.start();
    else
        countdown_.stop();
    // While on the network the box names the host's own nick: the one it asks for again when
    // someone else holds it, and the one the next connection registers with.
    if (network_.active())
        nick->setText(QString::fromUtf8(network_.connection().wantedNick()));
    // Called outright because active() can change while no field does, and setting the same nick
    // again emits no textChanged.
    updateButtons();
}

void NetworkBox::showWaiting()
{
    const QString text = network_.waitingText();
    waiting->setText(text);
    // Hidden when there is nothing to tell, so that an empty label takes no row in the box.
    waiting->setVisible(!text.isEmpty());
}

void NetworkBox::updateButtons()
{
    const bool active = network_.active();
    // A blank would end the nick or the channel's name in the command that carries it.
    const auto oneWord = [](const QLineEdit *edit) {
        // Trimmed as connectClicked trims it, so " bob " passes, while "bob smith" fails. A comma
        // is refused as well, since IRC uses it to separate names in a list: "#a,#b" would be two
        // channels.
        const QString text = edit->text().trimmed();
        return !text.isEmpty() && !text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char(','));
    };
    // An account logs in with its password, or with the client certificate the host started
    // the chat client with.
    const bool accountTold = account->text().trimmed().isEmpty() ||
                             (oneWord(account) && (!accountPassword->text().isEmpty() || !defaults_.certFile.isEmpty()));
    // The account is optional: left empty it does not hold Connect back, but once filled in it
    // must be one word and have a password or a certificate to go with it.
    const bool filled = !server->text().trimmed().isEmpty() && oneWord(nick) && oneWord(channel) && accountTold;
    connectButton->setEnabled(filled && !active);
    disconnectButton->setEnabled(active);
    reconnectButton->setEnabled(network_.state() == IrcConnection::State::Reconnecting);
    // connectClicked reads the fields only at the moment of connecting, so an edit made during a
    // connection would not reach it; they are locked until the network is no longer active. The
    // list's type is spelled out because the controls are of different classes.
    for (QWidget *edit : std::initializer_list<QWidget *>{server, port, tls, nick, channel, password, account,
                                                                   accountPassword, loginOptional})
        edit->setEnabled(!active);
}
