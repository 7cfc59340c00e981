// Print Setup: the choice lives in two properties of the application object, where modules
// that print (built with the same Qt, without the program's code) read it too.
#include "print_setup.h"

#include "addfunc.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRadioButton>

#include <memory>

namespace qv {

namespace {

// Paper and orientation for a printer the platform's page setup does not serve (printing into
// a PDF file, the only printer of a system without print service).
class PaperDialog : public QDialog {
public:
    // Fills the fields from the printer's present layout and changes nothing in it; that is left
    // to accept.
    PaperDialog(QPrinter& printer, QWidget* owner) : QDialog(owner), printer_(printer)
    {
        setWindowTitle(tr("Print Setup"));
        setObjectName(QStringLiteral("PrintSetupDialog"));
        paper_ = new QComboBox(this);
        paper_->setObjectName(QStringLiteral("paper"));
        // Each entry carries its page size id as an int, which findData matches here and accept
        // turns back into an id.
        for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5,
                                         QPageSize::Letter, QPageSize::Legal, QPageSize::Executive})
            paper_->addItem(QPageSize::name(id), int(id));
        const int current = paper_->findData(int(printer.pageLayout().pageSize().id()));
        // A paper size not in the list gives -1 and falls back to index 1, A4. Reordering the list
        // changes that default.
        paper_->setCurrentIndex(current >= 0 ? current : 1);
        portrait_ = new QRadioButton(tr("&Portrait"), this);
        portrait_->setObjectName(QStringLiteral("portrait"));
        auto* landscape = new QRadioButton(tr("&Landscape"), this);
        landscape->setObjectName(QStringLiteral("landscape"));
        (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape : portrait_)
            ->setChecked(true);
        auto* orientation = new QHBoxLayout;
        orientation->addWidget(portrait_);
        orientation->addWidget(landscape);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* form = new QFormLayout(this);
        form->addRow(tr("Paper &size:"), paper_);
        form->addRow(tr("Orientation:"), orientation);
        form->addRow(buttons);
    }

    // Replaces size and orientation in a copy of the printer's layout, then sets the copy on the
    // printer. This happens before the base class ends the dialog, so the caller finds the new
    // layout when exec returns. Cancel does not pass through here.
    void accept() override
    {
        QPageLayout layout = printer_.pageLayout();
        layout.setPageSize(QPageSize(QPageSize::PageSizeId(paper_->currentData().toInt())));
        layout.setOrientation(portrait_->isChecked() ? QPageLayout::Portrait
                                                     : QPageLayout::Landscape);
        printer_.setPageLayout(layout);
        QDialog::accept();
    }

private:
    // Not owned: the printer must outlive the dialog.
    QPrinter& printer_;
    QComboBox* paper_;
    QRadioButton* portrait_;
};

}  // namespace

void RunPrintSetup(QWidget* owner)
{
    // One printer object serves every call, and the stored choice is loaded into it each time, so
    // the dialog opens on the last accepted setup.
    static std::unique_ptr<QPrinter> kept;
    if (!kept)
        kept = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ApplyPrintSetup(*kept);
    int answer;
    // Both dialogs edit the kept printer directly, so the code after them reads the result from it
    // whichever one ran.
    if (kept->outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(kept.get(), owner);
        answer = dialog.exec();
    } else {
        PaperDialog dialog(*kept, owner);
        answer = dialog.exec();
    }
    if (answer != QDialog::Accepted)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    // Name and layout are stored together, after OK alone. The name may be empty, for a printer
    // that writes into a file.
    app->setProperty(QV_PRINTER_NAME_PROPERTY, kept->printerName());
    app->setProperty(QV_PAGE_LAYOUT_PROPERTY, QVariant::fromValue(kept->pageLayout()));
}

void ApplyPrintSetup(QPrinter& printer)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const QVariant layout = app->property(QV_PAGE_LAYOUT_PROPERTY);
    // The layout decides whether a choice exists: a property never set gives an invalid variant,
    // which cannot convert, and the printer stays as it was.
    if (!layout.canConvert<QPageLayout>())
        return;
    const QString name = app->property(QV_PRINTER_NAME_PROPERTY).toString();
    // An empty name is not passed on, since QPrinter answers it by switching to PDF output. The
    // name goes before the layout, so that the layout is applied to the printer finally selected.
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setPageLayout(layout.value<QPageLayout>());
}

}  // namespace qv
