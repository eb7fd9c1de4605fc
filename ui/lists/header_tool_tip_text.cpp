#include "ui/lists/header_tool_tip_text.h"

#include <QStringList>

#include "text/shift_jis_codec.h"

namespace plovik {
namespace {

// A tooltip stays on the screen: so many lines at most (the deciding one always among them), and
// so many characters of each value.
constexpr std::size_t kMaxLines = 20;
constexpr qsizetype kMaxValueLength = 80;

// One line of text: the value as compared (up to a NUL), its line breaks and tabs as spaces.
QString shownValue(const std::string& value) {
    const std::string_view compared(value.data(), std::min(value.find('\0'), value.size()));
    QString text = QString::fromStdString(sjis::toUtf8(compared));
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t') {
            c = u' ';
        }
    }
    if (text.size() > kMaxValueLength) {
        text = text.left(kMaxValueLength - 1) + QStringLiteral("…");
    }
    return text;
}

QString fieldLine(const ListedField& listed, bool deciding) {
    const QString line = (QString::fromUtf8(fieldCaption(listed.field)) + QStringLiteral(": ") +
                          shownValue(listed.value))
                             .toHtmlEscaped();
    return deciding ? QStringLiteral("<b>") + line + QStringLiteral("</b>") : line;
}

// The first fields, and the deciding one wherever it stands.
QStringList fieldLines(const HeaderFieldListing& listing) {
    const std::optional<std::size_t> deciding = listing.decidingField;
    const std::size_t shownFirst = deciding && *deciding >= kMaxLines ? kMaxLines - 1 : kMaxLines;
    QStringList lines;
    std::size_t left = 0;
    for (std::size_t i = 0; i < listing.fields.size(); ++i) {
        if (i < shownFirst || deciding == i) {
            lines << fieldLine(listing.fields[i], deciding == i);
        } else {
            ++left;
        }
    }
    if (left > 0) {
        lines << QStringLiteral("… ほか %1 項目").arg(left);
    }
    return lines;
}

}  // namespace

QString headerToolTipText(const HeaderFieldListing& listing) {
    QStringList lines = fieldLines(listing);
    if (listing.fields.empty() && !listing.error) {
        lines << QStringLiteral("ヘッダー項目はありません");
    }
    if (listing.cutShort) {
        lines << QStringLiteral("（先頭 1 MiB だけを読みました）");
    }
    if (listing.error) {
        lines << QString::fromStdString(listing.error->message).toHtmlEscaped();
    }
    return QStringLiteral("<p style='white-space:pre'>") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

}  // namespace plovik
