// The four walks of the registration collector over any chat log, delivered by a chat client
// that answers at once: they end, every name they learn or add is text of the log, and no
// name is added to a list twice.
#include "FuzzCheck.h"
#include "text/Codepage.h"
#include "chat/modDAPI.h"
#include "console/RegistrationWalkers.h"

#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// A chat client that takes every request and hands over the fuzzer's log when asked.
class LogClient : public wadapi::ChatClient
{
public:
    explicit LogClient(QByteArray log) : log_(std::move(log)) {}
    qint16 InitDDE(const QString &, wadapi::StatusCallback onStatus, wadapi::MessageCallback,
                   wadapi::AllTextCallback onAllText) override
    {
        onStatus_ = std::move(onStatus);
        onAllText_ = std::move(onAllText);
        return 0;
    }
    void KillDDE() override {}
    void DapiRegister(const QString &) override { onStatus_(QByteArrayLiteral("0")); }
    void DapiCommunicate(const QString &, qint16, const QByteArray &, const QByteArray &) override
    {
        onStatus_(QByteArrayLiteral("0"));
    }
    void DapiGetAllText(const QString &) override
    {
        onAllText_(log_);
        onStatus_(QByteArrayLiteral("0"));
    }

private:
    QByteArray log_;
    wadapi::StatusCallback onStatus_;
    wadapi::AllTextCallback onAllText_;
};

class PlainLists : public RegistrationWalkers::CollectorLists
{
public:
    bool IsInList(const QString &name, RegistrationWalkers::Roster list) const override
    {
        for (const QString &held : names[static_cast<size_t>(list)]) {
            if (held.toLower() == name.toLower())
                return true;
        }
        return false;
    }
    void AddSorted(RegistrationWalkers::Roster list, const QString &name) override
    {
        names[static_cast<size_t>(list)] << name;
    }
    std::array<QStringList, NameList::kAll.size()> names;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray log(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    modDAPI::Reset();
    LogClient chat(log);
    modDAPI::Connect(chat, QStringLiteral("brimlow"));
    const QString text = Codepage::toText(log);

    // The first byte chooses how the host is learnt: from any host line, or known already.
    const bool hostKnown = !log.isEmpty() && (static_cast<unsigned char>(log.front()) & 1);
    PlainLists lists;
    QString hostName = hostKnown ? QStringLiteral("Host") : QString();
    RegistrationWalkers::FindHostName(text, lists, hostName,
                                      hostKnown ? RegistrationWalkers::HostRule::KnownHost
                                                : RegistrationWalkers::HostRule::Learn);
    fuzzCheck(hostName.isEmpty() || hostName == u"Host" || text.contains(hostName), "the host name is text of the log");
    RegistrationWalkers::CollectRegs(text, lists, hostName);
    const QString knownHost = hostName;
    RegistrationWalkers::FindDPHostName(text, lists, hostName);
    fuzzCheck(knownHost.isEmpty() || hostName == knownHost, "a known host stays the host");
    RegistrationWalkers::CollectDPRegs(text, lists, knownHost);
    for (const QStringList &list : lists.names) {
        for (const QString &name : list) {
            fuzzCheck(text.contains(name), "every name added is text of the log");
            fuzzCheck(list.count(name) == 1, "no name is added to a list twice");
            // The registered name is the sender's, up to the first ": " of the line.
            fuzzCheck(!name.contains(QStringLiteral(": ")), "a registered name holds no \": \"");
        }
    }
    for (const QString &marker : {RegistrationWalkers::kStartMarker, RegistrationWalkers::kDoorPrizeMarker}) {
        const QString cut = RegistrationWalkers::CutPastMarkers(text, marker);
        fuzzCheck(text.endsWith(cut), "a cut log is the end of the log");
        const QString hostCut = RegistrationWalkers::CutPastMarkers(text, marker, hostName);
        fuzzCheck(hostCut.endsWith(cut) || hostName.isEmpty(), "only the host's markers cut, so no more is cut");
    }
    modDAPI::Reset();
    return 0;
}
