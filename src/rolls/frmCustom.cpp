#include "rolls/frmCustom.h"

#include "files/QuotedItemFile.h"
#include "persistence/FileCommand.h"
#include "rolls/CustomText.h"
#include "rolls/CustomTheme.h"
#include "text/QuotedItems.h"
#include "window/ControlBuilders.h"
#include "window/ExactText.h"
#include "window/MessageBoxes.h"
#include "window/Pictures.h"
#include "window/SubsystemContext.h"
#include "window/Twips.h"
#include "window/WindowLook.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

namespace {

using ControlBuilders::button;
using ControlBuilders::frame;
using ControlBuilders::pictureButton;
using ControlBuilders::place;

constexpr int kWidthTwips = 5235;
constexpr int kHeightTwips = 6750;
constexpr int kDieTwips = 255;
constexpr int kRollStepTwips = 360;

const FileCommand::Kind kSaveKind{QStringLiteral("Save Theme"), QStringLiteral("Theme Files (*.thm)"),
                                  QStringLiteral("thm"), QStringLiteral("Theme not saved")};
const FileCommand::Kind kLoadKind{QStringLiteral("Load Theme"), QStringLiteral("Theme Files (*.thm)"),
                                  QStringLiteral("thm"), QStringLiteral("Theme not loaded")};

// A roll text box is one text line high, and that is too little room for the document's top
// margin and a whole line: the first line was pushed down and the top of the next one showed
// under it. Its lines run from the viewport's top edge instead, and the viewport is as many
// whole lines high as fit, the pixels left over shared above and below, so every scroll
// position shows whole lines while the box keeps its place and size.
class RollTextBox final : public QPlainTextEdit
{
public:
    explicit RollTextBox(QWidget *parent) : QPlainTextEdit(parent)
    {
        document()->setDocumentMargin(0);
        fitWholeLines();
        // The editor's own range wants a pixel more than a line to count that line as shown,
        // and so offers one step past the last line, to an empty box (where a loaded theme
        // could land): the last step puts the last line at the top.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { endAtLastLine(); });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        fitWholeLines();
        QPlainTextEdit::resizeEvent(event);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fitWholeLines();
        QPlainTextEdit::changeEvent(event);
    }

private:
    void fitWholeLines()
    {
        line_ = qMax(1, qCeil(lineHeight()));
        const int room = contentsRect().height();
        const int spare = room < line_ ? 0 : room % line_;
        // One pixel at the left keeps the text off the frame, as the margin did.
        setViewportMargins(1, spare / 2, 0, spare - spare / 2);
        endAtLastLine();
    }

    void endAtLastLine()
    {
        const int shown = qMax(1, viewport()->height() / line_);
        const int last = qMax(0, document()->lineCount() - shown);
        if (verticalScrollBar()->maximum() > last)
            verticalScrollBar()->setMaximum(last);
    }

    // The height the layout gives a line of this box's text, which is what scrolling steps by.
    qreal lineHeight() const
    {
        QTextLayout layout(QStringLiteral("Ag"), font());
        layout.beginLayout();
        QTextLine first = layout.createLine();
        first.setLeadingIncluded(true);
        layout.endLayout();
        return first.isValid() ? first.height() : QFontMetricsF(font()).height();
    }

    int line_ = 1;
};

QPlainTextEdit *rollText(QWidget *frame, const QString &name, int row)
{
    auto *text = place<RollTextBox>(frame, name, Twips::rect(480, 360 + kRollStepTwips * row, 4455, 285));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next field: a roll text is said line by line, and a tab in it would
    // reach the room only as a gap.
    text->setTabChangesFocus(true);
    WindowLook::fill(text, WindowLook::kButtonFill);
    return text;
}

const QString kFileKind = QStringLiteral("theme file");

// "the text of Attack 1": a field as the host is told of it.
QString fieldName(int field)
{
    return QStringLiteral("the text of ") + CustomTheme::Key(field);
}

} // namespace

frmCustom::frmCustom(const SubsystemContext &context)
    : QWidget(&context.window, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      hostWindow_(context.window), messageBoxes_(context.messageBoxes),
      fileDialogs_(context.fileDialogs), menu_(context.ui)
{
    setObjectName(QStringLiteral("frmCustom"));
    setWindowTitle(kCaption);
    setWindowIcon(Pictures::windowIcon());
    setFixedSize(Twips::toPixels(kWidthTwips), Twips::toPixels(kHeightTwips));
    setFont(WindowLook::captionFont());
    WindowLook::darken(this);
    buildControls();

    const CustomTexts defaults = CustomTheme::Defaults();
    for (int field = 0; field < CustomTheme::kFields; ++field) {
        SetFieldText(field, CustomTheme::Text(defaults, field));
        // A screen reader names each field by the key the host knows it by from the file.
        QWidget *box = field == 0 ? static_cast<QWidget *>(ThemeName) : rollField(field);
        box->setAccessibleName(CustomTheme::Key(field));
    }

    for (int n = 1; n <= 6; ++n) {
        QPushButton *attack = AttackButton[static_cast<size_t>(n - 1)];
        QPushButton *defend = DefendButton[static_cast<size_t>(n - 1)];
        connect(attack, &QPushButton::clicked, this, [this, attack, n] { sayField(attack, n); });
        connect(defend, &QPushButton::clicked, this, [this, defend, n] { sayField(defend, n + 6); });
    }
    connect(ClearAll, &QPushButton::clicked, this, &frmCustom::ClearAll_Click);
    connect(SaveTheme, &QPushButton::clicked, this, &frmCustom::SaveTheme_Click);
    connect(LoadTheme, &QPushButton::clicked, this, [this] { LoadThemeFile(*this); });
    connect(CloseEditor, &QPushButton::clicked, this, &QWidget::hide);
}

void frmCustom::buildControls()
{
    Frame3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("Theme Name"), Twips::rect(120, 120, 5055, 615));
    ThemeName = ControlBuilders::lineBox(Frame3, QStringLiteral("ThemeName"), Twips::rect(120, 240, 4815, 285),
                                         WindowLook::kButtonFill, WindowLook::captionFont());

    Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Attack Rolls"), Twips::rect(120, 840, 5055, 2655));
    Frame2 = frame(this, QStringLiteral("Frame2"), QStringLiteral("Defense Rolls"), Twips::rect(120, 3600, 5055, 2655));
    const int picture = Twips::toPixels(kDieTwips) - 4;
    const QSize dieSize(picture, picture);
    for (int n = 1; n <= 6; ++n) {
        const auto row = static_cast<size_t>(n - 1);
        const QString number = QString::number(n);
        const QRect die = Twips::rect(120, 360 + kRollStepTwips * (n - 1), kDieTwips, kDieTwips);

        AttackButton[row] = pictureButton(Frame1, QStringLiteral("Attack%1Button").arg(n), die,
                                          Pictures::dieIcon(n, Pictures::kAttackRed), dieSize);
        AttackButton[row]->setAccessibleName(QStringLiteral("Attack roll ") + number);
        AttackButton[row]->setToolTip(QStringLiteral("Attack roll ") + number);
        Attack[row] = rollText(Frame1, QStringLiteral("Attack") + number, n - 1);

        DefendButton[row] = pictureButton(Frame2, QStringLiteral("Defend%1Button").arg(n), die,
                                          Pictures::dieIcon(n, Pictures::kDefenceBlue), dieSize);
        DefendButton[row]->setAccessibleName(QStringLiteral("Defence roll ") + number);
        DefendButton[row]->setToolTip(QStringLiteral("Defence roll ") + number);
        Defend[row] = rollText(Frame2, QStringLiteral("Defend") + number, n - 1);
    }

    ClearAll = button(this, QStringLiteral("ClearAll"), QStringLiteral("Clear All"), Twips::rect(120, 6360, 1095, 255));
    SaveTheme = button(this, QStringLiteral("SaveTheme"), QStringLiteral("Save Theme"), Twips::rect(1320, 6360, 1215, 255));
    LoadTheme = button(this, QStringLiteral("LoadTheme"), QStringLiteral("Load Theme"), Twips::rect(2640, 6360, 1215, 255));
    CloseEditor = button(this, QStringLiteral("CloseEditor"), QStringLiteral("Close Editor"), Twips::rect(3960, 6360, 1215, 255));
}

Theme frmCustom::selected() const
{
    return menu_.selected();
}

CustomTexts frmCustom::customTexts() const
{
    CustomTexts texts;
    for (int field = 0; field < CustomTheme::kFields; ++field)
        CustomTheme::SetText(texts, field, FieldText(field));
    return texts;
}

QString frmCustom::themeName() const
{
    return selected() == Theme::Custom ? FieldText(0) : menu_.themeName();
}

void frmCustom::ShowEditor()
{
    if (!placed_) {
        placed_ = true;
        QRect place = frameGeometry();
        place.moveCenter(hostWindow_.screen()->availableGeometry().center());
        move(place.topLeft());
    }
    if (isVisible())
        raise();
    show();
    activateWindow();
}

QPlainTextEdit *frmCustom::rollField(int field) const
{
    if (field >= 1 && field <= 6)
        return Attack[static_cast<size_t>(field - 1)];
    if (field >= 7 && field < CustomTheme::kFields)
        return Defend[static_cast<size_t>(field - 7)];
    return nullptr;
}

QString frmCustom::FieldText(int field) const
{
    if (field == 0)
        return ThemeName->text();
    const QPlainTextEdit *text = rollField(field);
    return text ? ExactText::of(*text->document()) : QString();
}

void frmCustom::SetFieldText(int field, const QString &text)
{
    if (field == 0) {
        ThemeName->setText(text);
        return;
    }
    if (QPlainTextEdit *box = rollField(field))
        box->setPlainText(ExactText::shown(text));
}

void frmCustom::sayField(QPushButton *button, int field)
{
    button->setEnabled(false);
    CustomText::SayCustomText(FieldText(field));
    button->setEnabled(true);
}

void frmCustom::ClearAll_Click()
{
    ClearAll->setEnabled(false);
    for (int field = 0; field < CustomTheme::kFields; ++field)
        SetFieldText(field, QString());
    ClearAll->setEnabled(true);
}

void frmCustom::SaveTheme_Click()
{
    const CustomTexts texts = customTexts();
    QStringList fieldTexts;
    for (int field = 0; field < CustomTheme::kFields; ++field)
        fieldTexts << CustomTheme::Text(texts, field);
    // A text the file cannot hold would come back cut at a double quote, with another
    // character in place of one the file's 8-bit text cannot show, or not at all. Nothing is
    // written, not even an empty file, until the host mends it.
    FileCommand command(*this, fileDialogs_, messageBoxes_);
    if (command.refuseUnkeepable(kSaveKind.failureTitle, QStringLiteral("the theme"), fieldTexts,
                                 [](qsizetype field) { return fieldName(static_cast<int>(field)); }, kFileKind))
        return;
    command.saveItems(kSaveKind, CustomTheme::FileItems(texts));
}

void frmCustom::LoadThemeFile(QWidget &owner)
{
    FileCommand command(owner, fileDialogs_, messageBoxes_);
    std::vector<CustomTheme::Assignment> assignments;
    const auto read = [&assignments](const QString &path) -> std::optional<SafeFile::Failure> {
        QuotedItemFile::Loaded file = QuotedItemFile::load(path);
        if (file.failure)
            return file.failure;
        std::vector<CustomTheme::Assignment> found = CustomTheme::Assignments(*file.items);
        // A text longer than a field shows without delay is refused before any field changes.
        for (const CustomTheme::Assignment &assignment : found) {
            if (assignment.value.size() > QuotedItems::kMaxTextLength)
                return SafeFile::Failure{path, FileCommand::tooLongReason(fieldName(assignment.field), kFileKind,
                                                                          assignment.value.size())};
        }
        assignments = std::move(found);
        return std::nullopt;
    };
    if (!command.open(kLoadKind, read))
        return;
    for (const CustomTheme::Assignment &assignment : assignments) {
        // The window answers and repaints between the values while the fields fill.
        QCoreApplication::processEvents();
        SetFieldText(assignment.field, assignment.value);
    }
}

void frmCustom::closeEvent(QCloseEvent *event)
{
    hide();
    event->accept();
}
