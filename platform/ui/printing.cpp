// The printers of the machine, through QPrinter: the print and page set-up dialogs, and the
// output a printer DC's pages go to (each page's image drawn onto a QPrinter page).
#include "platform/gdi/printer.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/internal.h"
#include "platform/ui/menu_internal.h"
#include "platform/ui/testing/pdf_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace casarix::ui {
namespace {

// The printer chosen last, offered again by the next dialog.
struct Chosen {
  // While false, the other fields mean nothing: a printer is left as Qt made it and there is no
  // line to save.
  bool any = false;
  QString name;
  QString outputFile;
  QPageLayout layout;
};
// One choice for the whole process, shared by the dialogs and by saving and restoring. There is no
// lock around it.
Chosen& LastChoice() {
  static Chosen chosen;
  return chosen;
}

void Restore(QPrinter& printer) {
  const Chosen& c = LastChoice();
  if (c.any) {
    // Empty fields are skipped, since Qt takes an empty printer name as a request for PDF output.
    // The layout is set last, so that it wins over any page set-up that comes with the printer or
    // file.
    if (!c.name.isEmpty()) printer.setPrinterName(c.name);
    if (!c.outputFile.isEmpty()) printer.setOutputFileName(c.outputFile);
    printer.setPageLayout(c.layout);
  }
}

void Remember(const QPrinter& printer) {
  Chosen& c = LastChoice();
  c.any = true;
  c.name = printer.printerName();
  c.outputFile = printer.outputFileName();
  c.layout = printer.pageLayout();
}

// Prints one or more documents in turn on a printer it owns. Each runs begin, then pages, then end
// or abort; the painter is active just between those calls, and that is how the other methods know
// a document is open.
class QtPrinterOutput : public PrinterOutput {
 public:
  explicit QtPrinterOutput(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
  ~QtPrinterOutput() override {
    // Closes a document that was dropped half way, while the printer it paints on still exists.
    if (painter_.isActive()) painter_.end();
  }
  bool begin(const std::string& docName, const std::string& outputPath) override {
    printer_->setDocName(FromCp1252(docName));
    if (!outputPath.empty()) {
      // An explicit path means a PDF, whatever printer was chosen.
      printer_->setOutputFormat(QPrinter::PdfFormat);
      printer_->setOutputFileName(QString::fromStdString(outputPath));
    } else if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
      // A PDF printer with no file gets one named after the document in the current folder, with
      // characters that file names cannot hold replaced: "A/B: plan" gives "A_B_ plan.pdf".
      QString name = FromCp1252(docName.empty() ? std::string("print") : docName);
      name.replace(QRegularExpression("[/\\\\:*?\"<>|]"), "_");
      printer_->setOutputFileName(QDir::current().filePath(name + ".pdf"));
    } else if (printer_->outputFormat() == QPrinter::PdfFormat && documents_ > 0) {
      // A program that prints several documents after one dialog (one per template, say) must
      // not have each overwrite the last: the second and later go beside the chosen file.
      printer_->setOutputFileName(NextNumberedFile());
    }
    // Kept from the first document only. Numbered names are built from it, so the third file is
    // "walls-3.pdf" and not "walls-2-3.pdf".
    if (documents_ == 0) chosenFile_ = printer_->outputFileName();
    ++documents_;
    first_ = true;
    return painter_.begin(printer_.get());
  }
  bool page(const GdiSurface& image) override { return pageWithTexts(image, {}); }
  bool pageWithTexts(const GdiSurface& image, const std::vector<PrintedText>& texts) override {
    if (!painter_.isActive()) return false;
    // Beginning the painter already opens the first page, so only later pages ask for a new one;
    // otherwise each document would start with a blank sheet.
    if (!first_ && !printer_->newPage()) return false;
    first_ = false;
    // The stride counts pixels and QImage wants bytes, hence the 4. QImage does not copy the
    // pixels, so the surface must stay alive until the picture is drawn.
    QImage picture(reinterpret_cast<const uchar*>(image.bits), image.width, image.height, image.stride * 4,
                   QImage::Format_RGB32);
    painter_.drawImage(QPoint(0, 0), picture);
    // The words go over their picture once more, unseen, so that the printed file can be
    // searched and read (the picture alone is all pixels).
    painter_.save();
    // Fully transparent: the text is written to the page but leaves no mark on the picture.
    painter_.setPen(QColor(0, 0, 0, 0));
    for (const PrintedText& t : texts) {
      QFont font(QString::fromStdString(t.family));
      // Qt refuses a pixel size of zero or less.
      font.setPixelSize(std::max(1, t.pixelSize));
      font.setBold(t.bold);
      font.setItalic(t.italic);
      painter_.setFont(font);
      // Replaces the transform of the text before it, so positions are always from the page's
      // corner. Qt turns clockwise for positive angles, so the sign is flipped to make positive
      // angles turn anticlockwise.
      painter_.setTransform(QTransform().translate(t.x, t.y).rotate(-t.angle));
      painter_.drawText(QPointF(0, 0), QString::fromStdString(t.text));
    }
    painter_.restore();
    return true;
  }
  bool end() override { return painter_.isActive() && painter_.end(); }
  void abort() override {
    if (!painter_.isActive()) return;
    // Aborted before the painter ends, because ending the painter completes the document.
    printer_->abort();
    painter_.end();
  }

 private:
  // "walls.pdf" gives "walls-2.pdf", "walls-3.pdf"...; a file already there is not overwritten,
  // the number goes on past it.
  QString NextNumberedFile() {
    const QFileInfo chosen(chosenFile_);
    // Only the last suffix is split off: "site.v2.pdf" gives "site.v2" and "pdf".
    const QString stem = chosen.completeBaseName(), suffix = chosen.suffix();
    for (;; ++nextNumber_) {
      const QString name = stem + "-" + QString::number(nextNumber_) + (suffix.isEmpty() ? QString() : "." + suffix);
      const QString path = chosen.dir().filePath(name);
      if (!QFileInfo::exists(path)) {
        // Moves past the name just handed out, so the next search starts after it. With
        // "walls-2.pdf" on disk, the second document gets 3 and the third gets 4.
        ++nextNumber_;
        return path;
      }
    }
  }

  // Declared before the painter, and so destroyed after it: a QPainter must not outlive the device
  // it paints on.
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  bool first_ = true;
  int documents_ = 0;
  int nextNumber_ = 2;
  QString chosenFile_;
};

}  // namespace

// Changes the printer as well as measuring it: the resolution may drop to 300, and the sizes are
// read afterwards because device pixels depend on it. Letter paper, 612 by 792 points, comes out
// as 2550 by 3300.
PrinterCaps CapsOf(QPrinter& printer) {
  // Pages are whole images: a PDF's default of 1200 dpi would make them needlessly large.
  if (printer.outputFormat() == QPrinter::PdfFormat || printer.resolution() > 600) printer.setResolution(300);
  PrinterCaps caps;
  caps.dpiX = caps.dpiY = printer.resolution();
  QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  QRectF page = printer.pageRect(QPrinter::DevicePixel);
  caps.paperWidth = qRound(paper.width());
  caps.paperHeight = qRound(paper.height());
  // The printable area's corner measured from the paper's corner; a 36 point margin at 300 dpi is
  // 150 pixels.
  caps.offsetX = qRound(page.left() - paper.left());
  caps.offsetY = qRound(page.top() - paper.top());
  caps.width = qRound(page.width());
  caps.height = qRound(page.height());
  return caps;
}

// Fills in choice and returns true, or returns false when the dialog is not accepted, with choice
// and the remembered printer untouched. Copies, collation and page range are written only after
// the print dialog, so the other two routes leave the caller's values there.
bool QtPrintDialog(PRINTDLG& pd, QtPrintChoice* choice) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  Restore(*printer);
  bool setup = (pd.Flags & PD_PRINTSETUP) != 0;
  if (pd.Flags & PD_RETURNDEFAULT) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A remembered choice goes before the system's default printer; Restore has already applied
    // it.
    if (!info.isNull() && !LastChoice().any) printer->setPrinterName(info.printerName());
  } else if (setup) {
    QPageSetupDialog d(printer.get());
    CloseUnattended(&d);
    if (ExecModal(d, pd.hwndOwner, false) != QDialog::Accepted) return false;
  } else {
    QPrintDialog d(printer.get());
    // These PD_ flags switch a feature off, so each is negated for Qt's options.
    d.setOption(QAbstractPrintDialog::PrintSelection, !(pd.Flags & PD_NOSELECTION));
    d.setOption(QAbstractPrintDialog::PrintPageRange, !(pd.Flags & PD_NOPAGENUMS));
    d.setOption(QAbstractPrintDialog::PrintToFile, !(pd.Flags & PD_DISABLEPRINTTOFILE));
    if (pd.nMinPage || pd.nMaxPage) d.setMinMax(pd.nMinPage, pd.nMaxPage);
    if (pd.Flags & PD_PAGENUMS) printer->setFromTo(pd.nFromPage, pd.nToPage);
    printer->setCopyCount(pd.nCopies ? pd.nCopies : 1);
    printer->setCollateCopies((pd.Flags & PD_COLLATE) != 0);
    CloseUnattended(&d);
    if (ExecModal(d, pd.hwndOwner, false) != QDialog::Accepted) return false;
    // Read before the count is set back to 1 below. If the printer kept a count of 2 and the
    // program also printed two copies, four would come out.
    choice->copies = WORD(printer->copyCount());
    choice->collate = printer->collateCopies();
    if (d.printRange() == QAbstractPrintDialog::PageRange) {
      choice->fromPage = WORD(printer->fromPage());
      choice->toPage = WORD(printer->toPage());
    }
    choice->selection = d.printRange() == QAbstractPrintDialog::Selection;
  }
  // The program prints each copy itself.
  printer->setCopyCount(1);
  Remember(*printer);
  // Must come before the printer is moved into the output, and sets the resolution the pages will
  // be drawn at.
  choice->caps = CapsOf(*printer);
  choice->output = std::make_shared<QtPrinterOutput>(std::move(printer));
  return true;
}

}  // namespace casarix::ui

// "printer=<name>|paper=<width>x<height>|orientation=<portrait or landscape>|margins=<left>,<top>,
// <right>,<bottom>", the paper and margins in points. The bar cannot be in a printer's name.
std::string SavePrinterChoice() {
  // The output file is not part of the line, so a restored choice never points at an earlier file.
  const casarix::ui::Chosen& c = casarix::ui::LastChoice();
  if (!c.any) return "";
  const QSizeF paper = c.layout.pageSize().size(QPageSize::Point);
  const QMarginsF m = c.layout.margins(QPageLayout::Point);
  const QString line = QString("printer=%1|paper=%2x%3|orientation=%4|margins=%5,%6,%7,%8")
                           .arg(QString(c.name).remove('|'))
                           .arg(paper.width())
                           .arg(paper.height())
                           .arg(c.layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait")
                           .arg(m.left())
                           .arg(m.top())
                           .arg(m.right())
                           .arg(m.bottom());
  return line.toStdString();
}

// Parses into locals and stores them only at the end, so a refused line leaves the current choice
// as it was. Empty text is not an error: it forgets the choice. Unknown fields are ignored and
// missing ones keep their defaults, except paper, which is required.
bool RestorePrinterChoice(const std::string& text) {
  if (text.empty()) {
    casarix::ui::LastChoice() = casarix::ui::Chosen{};
    return true;
  }
  QString name;
  QSizeF paper;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMarginsF margins;
  for (const QString& field : QString::fromStdString(text).split('|')) {
    const QString key = field.section('=', 0, 0), value = field.section('=', 1);
    if (key == "printer") name = value;
    if (key == "paper") {
      bool w = false, h = false;
      paper = QSizeF(value.section('x', 0, 0).toDouble(&w), value.section('x', 1).toDouble(&h));
      // An invalid size is -1 by -1 and fails the range test below. That test is written as a
      // negated "in range", so a NaN, which fails every comparison, is refused too.
      if (!w || !h) paper = QSizeF();
    }
    if (key == "orientation") orientation = value == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (key == "margins") {
      const QStringList v = value.split(',');
      if (v.size() == 4) margins = QMarginsF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
    }
  }
  // Paper no printer has (a damaged line) is not taken.
  if (!(paper.width() >= 36 && paper.height() >= 36 && paper.width() <= 14400 && paper.height() <= 14400)) return false;
  const QPageSize size(paper, QPageSize::Point);
  // Half the shorter side, so two opposite margins cannot meet in either orientation: 306 points
  // for Letter. Margins that do not fit are all dropped to zero, while the rest of the line is
  // still used.
  const double most = std::min(paper.width(), paper.height()) / 2;
  const auto fits = [most](double v) { return v >= 0 && v < most; };
  if (!fits(margins.left()) || !fits(margins.top()) || !fits(margins.right()) || !fits(margins.bottom()))
    margins = QMarginsF();
  // A printer that is gone leaves the desktop's default in its place.
  if (!name.isEmpty() && QPrinterInfo::printerInfo(name).isNull()) name.clear();
  casarix::ui::Chosen& c = casarix::ui::LastChoice();
  c.any = true;
  c.name = name;
  c.outputFile.clear();
  c.layout = QPageLayout(size, orientation, margins, QPageLayout::Point);
  return true;
}

namespace casarix {

// Makes a Letter-size PDF output without a dialog and without touching the remembered choice. A
// negative margin counts as zero, and caps may be null.
std::shared_ptr<PrinterOutput> NewPdfPrinterOutput(const std::string& diskPath, PrinterCaps* caps, int marginPoints) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(diskPath));
  printer->setPageSize(QPageSize(QPageSize::Letter));
  const qreal m = std::max(0, marginPoints);
  printer->setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Point);
  // Without margins the page is the whole sheet, so drawing starts at the paper's corner.
  printer->setFullPage(m == 0);
  if (caps) *caps = ui::CapsOf(*printer);
  return std::make_shared<ui::QtPrinterOutput>(std::move(printer));
}

}  // namespace casarix
