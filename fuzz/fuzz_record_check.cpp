// The game record's check on any bytes, taken as one file and as the same bytes cut in two
// files at the first NUL: it ends with a verdict that agrees with its findings, never crashes,
// and a line it finds well-formed is one a JSON reader takes as an object.
#include "FuzzCheck.h"
#include "record/JournalCheck.h"
#include "record/JournalLines.h"
#include "record/StrictJson.h"

#include <QJsonDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void checkReport(const JournalCheck::Report &report)
{
    fuzzCheck(report.records <= report.lines, "no more records than lines");
    const bool faultFound = std::any_of(report.findings.cbegin(), report.findings.cend(),
                                        [](const JournalCheck::Finding &f) { return f.fault; });
    fuzzCheck(!report.holds() || (!faultFound && !report.chainBreak && !report.faultLeftOut),
              "a record with a fault does not hold");
    fuzzCheck(report.findings.size() <= JournalCheck::kMaxFindings, "findings are bounded");
    const QStringList text = report.text();
    fuzzCheck(!text.isEmpty() && text.constLast().startsWith(report.holds() ? QStringLiteral("verdict: the record holds")
                                                                            : QStringLiteral("verdict: the record does not hold")),
              "the verdict is last and says what holds() says");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkReport(JournalCheck::check(bytes));
    checkReport(JournalCheck::check(bytes, JournalCheck::LastSeal::MayBeOpen));
    const qsizetype cut = bytes.indexOf('\0');
    if (cut >= 0) {
        checkReport(JournalCheck::check({{QStringLiteral("a.jsonl"), bytes.first(cut)},
                                         {QStringLiteral("b.jsonl"), bytes.sliced(cut + 1)}},
                                        {JournalCheck::LastSeal::Revealed, {QStringLiteral("0")}}));
    }
    StrictJson::Tree tree;
    for (const JournalLines::Line &line : JournalLines::split(bytes)) {
        // A number past a double is well-formed JSON that Qt's reader refuses whole; the
        // checker reads such a line the way Qt does, which the fields target holds it to.
        StrictJson::parse(line.bytes, tree);
        if (!tree.problem && !tree.numberOutOfRange) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(line.bytes, &error);
            fuzzCheck(error.error == QJsonParseError::NoError && document.isObject(),
                      "a line found well-formed is a JSON object to a JSON reader");
        }
    }
    return 0;
}
