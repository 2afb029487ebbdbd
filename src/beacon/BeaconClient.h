#pragma once

#include "beacon/BeaconSettings.h"
#include "record/BeaconDraw.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

class QNetworkAccessManager;

// The beacon as the draws reach it: each request tries the bases in turn. Every wait runs a
// nested event loop, so the window keeps answering; none blocks the thread.
class BeaconClient : public QObject
{
    Q_OBJECT

public:
    explicit BeaconClient(BeaconSettings settings, QObject *parent = nullptr);
    ~BeaconClient() override;

    const BeaconSettings &settings() const { return settings_; }
    // New settings; the chain's info is fetched again for them.
    void setSettings(BeaconSettings settings);

    // Unix milliseconds by the clock the draws are timed with (the system's unless set).
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    qint64 nowMs() const;
    // Asked between waits: true ends every wait at once (the program is closing).
    void setAbandoned(std::function<bool()> abandoned) { abandoned_ = std::move(abandoned); }

    // The chain's parameters from its info, fetched and checked once per run (per settings);
    // why it could not be had otherwise.
    std::variant<BeaconDraw::Chain, QString> chain();
    // Waits until round `round` is published and fetches it, trying every base, until the
    // deadline (Unix milliseconds); the round checked, or why no valid round came.
    std::variant<BeaconDraw::Round, QString> awaitRound(qint64 round, qint64 deadlineMs);
    // The round as one base answers it now, without waiting for it; why not otherwise.
    std::variant<BeaconDraw::Round, QString> fetchRound(const QString &base, qint64 round, qint64 deadlineMs);

    // Waits with events flowing until the clock reads the given time; false when abandoned.
    bool waitUntil(qint64 unixMs);

private:
    struct Answer
    {
        int status = 0;
        QByteArray body;
        QString failure; // empty when the server answered whole
    };
    Answer get(const QString &url, qint64 deadlineMs);

    BeaconSettings settings_;
    QNetworkAccessManager *network_ = nullptr;
    std::optional<BeaconDraw::Chain> chain_;
    Clock clock_;
    std::function<bool()> abandoned_;
};
