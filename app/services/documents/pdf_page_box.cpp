/*
 * Replaces the page boxes in a finished PDF's bytes and corrects the offsets this moves. A first
 * pass writes the new boxes and records in Shifts how far the bytes after each one moved. A second
 * finds the cross-reference table through the startxref value, corrects its entries and finally
 * that value. Positions are found in the original bytes and go through moved() before they are
 * used on the result.
 */
#include "services/documents/pdf_page_box.h"

#include <utility>
#include <vector>

#include <QList>

namespace {

constexpr QByteArrayView kMediaBox = "/MediaBox [";
constexpr QByteArrayView kStartXref = "startxref\n";
constexpr QByteArrayView kXref = "xref\n";
// Each entry: 10 digits of offset, a blank, 5 of generation, " n \n" or " f \n".
constexpr qsizetype kXrefEntrySize = 20;

QByteArray number(double value) { return QByteArray::number(value, 'f', 6); }

// Where the bytes of `pdf` moved: from each position on, by how much.
class Shifts {
 public:
  // `by` is the total shift up to here, not the step since the entry before. Entries must come in
  // ascending order of `from`, because moved() keeps the last one that applies.
  void add(qsizetype from, qsizetype by) { shifts_.emplace_back(from, by); }
  qsizetype moved(qsizetype position) const {
    qsizetype by = 0;
    for (const auto& [from, shift] : shifts_) {
      if (position >= from) {
        by = shift;
      }
    }
    return position + by;
  }

 private:
  std::vector<std::pair<qsizetype, qsizetype>> shifts_;
};

// Rewrites each page's box; answers nothing when a box does not read as four numbers.
std::optional<QByteArray> withExactBoxes(const QByteArray& pdf, QSizeF points, Shifts& shifts) {
  QByteArray result;
  result.reserve(pdf.size() + 256);
  qsizetype from = 0;
  qsizetype shift = 0;
  for (qsizetype at = pdf.indexOf(kMediaBox); at >= 0; at = pdf.indexOf(kMediaBox, from)) {
    const qsizetype numbersStart = at + kMediaBox.size();
    const qsizetype end = pdf.indexOf(']', numbersStart);
    const QList<QByteArray> box = pdf.mid(numbersStart, end - numbersStart).simplified().split(' ');
    bool read = end > 0 && box.size() == 4;
    const double top = read ? box.at(3).toDouble(&read) : 0;
    if (!read) {
      return std::nullopt;
    }
    // The top edge stays and the bottom takes up the difference: a top of 71 with a height of
    // 70.866142 gives a bottom of 0.133858.
    const QByteArray exact = "/MediaBox [0 " + number(top - points.height()) + ' ' + number(points.width()) + ' ' +
                             number(top) + ']';
    result += pdf.mid(from, at - from) + exact;
    from = end + 1;
    // `from` is already past the old closing bracket, so from - at is the old box's length: 22
    // bytes rewritten as 43 add 21 to the shift.
    shift += exact.size() - (from - at);
    shifts.add(from, shift);
  }
  result += pdf.mid(from);
  return result;
}

}  // namespace

std::optional<QByteArray> PdfPageBox::exact(const QByteArray& pdf, QSizeF points) {
  Shifts shifts;
  std::optional<QByteArray> result = withExactBoxes(pdf, points, shifts);
  const qsizetype startXref = pdf.lastIndexOf(kStartXref);
  if (!result || startXref < 0) {
    return std::nullopt;
  }
  const qsizetype valueStart = startXref + kStartXref.size();
  const qsizetype valueEnd = pdf.indexOf('\n', valueStart);
  bool read = false;
  const qsizetype xref = pdf.mid(valueStart, valueEnd - valueStart).trimmed().toLongLong(&read);
  if (!read || pdf.mid(xref, kXref.size()) != kXref) {
    return std::nullopt;
  }
  // "xref\n0 <count> \n", then the entries.
  const qsizetype headerEnd = pdf.indexOf('\n', xref + kXref.size());
  const QList<QByteArray> header = pdf.mid(xref + kXref.size(), headerEnd - xref - kXref.size()).simplified().split(' ');
  const qsizetype count = header.size() == 2 ? header.at(1).toLongLong(&read) : 0;
  if (!read || header.at(0) != "0") {
    return std::nullopt;
  }
  const qsizetype entries = shifts.moved(headerEnd + 1);
  for (qsizetype index = 0; index < count; ++index) {
    const qsizetype entry = entries + index * kXrefEntrySize;
    // Byte 17 follows 10 digits, a blank, 5 digits and a blank. Free entries hold no byte offset,
    // so they stay as they are.
    if (result->at(entry + 17) != 'n') {
      continue;
    }
    const qsizetype offset = shifts.moved(result->mid(entry, 10).toLongLong());
    // Padded to the same 10 digits, the entry keeps its length and the entries after it stay where
    // the loop looks for them.
    result->replace(entry, 10, QByteArray::number(offset).rightJustified(10, '0'));
  }
  // Replaced last, since the new number can have more digits than the old, as when 9990 becomes
  // 10011, and would move whatever follows it.
  const qsizetype movedValue = shifts.moved(valueStart);
  result->replace(movedValue, shifts.moved(valueEnd) - movedValue, QByteArray::number(shifts.moved(xref)));
  return result;
}
