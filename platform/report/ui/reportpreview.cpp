/*
 * Shows a laid-out report one page at a time, as an image inside a scroll area. Buttons, keys, the
 * page box and the zoom list all end in setPage() or setZoom(), which store the new state and call
 * render(). render() works out the scale from the zoom mode and the viewport size and replaces the
 * label's pixmap. Controls that are updated from code have their signals blocked, so that they do
 * not call back into the setter. Printing and PDF export work from the same document, independent
 * of the page and zoom on display.
 */
#include "platform/report/ui/reportpreview.h"

#include "platform/report/reportrenderer.h"
#include "platform/report/ui/reportprinter.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QPainter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarv::report {
namespace {

// One hook for the whole process, created on first use and shared by setHook() and showDocument().
ReportPreview::Hook& hook() {
    static ReportPreview::Hook h;
    return h;
}

// The parent owns the button and its style supplies the icon. The text is set even on icon-only
// buttons, where it is not displayed.
QToolButton* toolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& text,
                        const QString& tip, bool showText = false) {
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setToolButtonStyle(showText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    return b;
}

// These follow the two fitting modes in the zoom list, so 50% is at index 2. Each entry carries
// its number as item data, which is what the handler and setZoom() look up.
const int kPercents[] = {50, 75, 100, 125, 150, 200};

// Glyphs of the preview's print and PDF buttons.
QIcon glyph(bool printer) {
    QIcon icon;
    for (int size : {16, 24, 32}) {
        // The pixmap has twice the pixels but a device ratio of 2, so drawing still uses logical
        // coordinates: size 16 is a 32 x 32 pixmap painted from 0 to 16. The ratio must be set
        // before the painter starts for this to hold.
        QPixmap pm(QSize(size, size) * 2);
        pm.setDevicePixelRatio(2);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        if (printer) {
            const QColor grey(0x5a, 0x64, 0x70);
            p.setPen(QPen(grey.darker(130), s * 0.05));
            // Later shapes cover earlier ones: the sheet behind, then the grey body, then the
            // sheet coming out in front.
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.30));
            p.setBrush(grey);
            p.drawRoundedRect(QRectF(s * 0.08, s * 0.34, s * 0.84, s * 0.38), s * 0.08, s * 0.08);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.26, s * 0.58, s * 0.48, s * 0.34));
        } else {
            const QColor red(0xc6, 0x28, 0x28);
            p.setPen(QPen(QColor(0x70, 0x70, 0x70), s * 0.05));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.18, s * 0.06, s * 0.64, s * 0.88));
            p.setPen(Qt::NoPen);
            p.setBrush(red);
            p.drawRect(QRectF(s * 0.10, s * 0.46, s * 0.80, s * 0.32));
            QFont f;
            f.setPixelSize(int(s * 0.28));
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRectF(s * 0.10, s * 0.46, s * 0.80, s * 0.32), Qt::AlignCenter, QStringLiteral("PDF"));
        }
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

// Replaces the previous hook; an empty function brings the window back.
void ReportPreview::setHook(Hook h) { hook() = std::move(h); }

// Without a hook this blocks in exec() until the window is closed. The preview lives on the stack
// and works on its own copy of the document.
void ReportPreview::showDocument(const LayoutDocument& doc, QWidget* parent, bool maximized, Zoom zoom) {
    if (hook()) {
        hook()(doc);
        return;
    }
    ReportPreview preview(doc, parent);
    preview.setZoom(zoom);
    if (maximized)
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

// Builds the widgets first, then connects the signals, then sets the starting zoom and draws.
// render() needs the scroll area and its label, so nothing may trigger it before they exist.
ReportPreview::ReportPreview(LayoutDocument doc, QWidget* parent) : QDialog(parent), m_doc(std::move(doc)) {
    setWindowTitle(m_doc.title.isEmpty() ? QStringLiteral("Visualização do Relatório") : m_doc.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);

    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 4, 6, 4);
    barLayout->setSpacing(4);

    auto* printButton = toolButton(bar, QStyle::SP_FileIcon, QStringLiteral("Imprimir"),
                                   QStringLiteral("Imprimir o relatório"), true);
    printButton->setIcon(glyph(true));
    auto* pdfButton = toolButton(bar, QStyle::SP_FileIcon, QStringLiteral("Salvar PDF"),
                                 QStringLiteral("Salvar o relatório em um arquivo PDF"), true);
    pdfButton->setIcon(glyph(false));
    m_first = toolButton(bar, QStyle::SP_MediaSkipBackward, {}, QStringLiteral("Primeira página"));
    m_prior = toolButton(bar, QStyle::SP_MediaSeekBackward, {}, QStringLiteral("Página anterior"));
    m_next = toolButton(bar, QStyle::SP_MediaSeekForward, {}, QStringLiteral("Próxima página"));
    m_last = toolButton(bar, QStyle::SP_MediaSkipForward, {}, QStringLiteral("Última página"));
    m_pageLabel = new QLabel(QStringLiteral("Página"), bar);
    m_pageSpin = new QSpinBox(bar);
    // A document without pages still gets the range 1 to 1. The range is set before valueChanged
    // is connected, so it does not cause a page change.
    m_pageSpin->setRange(1, std::max(1, m_doc.pageCount()));
    m_pageSpin->setAlignment(Qt::AlignRight);
    m_countLabel = new QLabel(QStringLiteral("de %1").arg(m_doc.pageCount()), bar);
    m_zoomCombo = new QComboBox(bar);
    m_zoomCombo->addItem(QStringLiteral("Página inteira"));
    m_zoomCombo->addItem(QStringLiteral("Largura da página"));
    for (int p : kPercents)
        m_zoomCombo->addItem(QStringLiteral("%1%").arg(p), p);
    auto* closeButton = toolButton(bar, QStyle::SP_DialogCloseButton, QStringLiteral("Fechar"),
                                   QStringLiteral("Fechar a visualização"), true);

    barLayout->addWidget(printButton);
    barLayout->addWidget(pdfButton);
    barLayout->addSpacing(12);
    barLayout->addWidget(m_first);
    barLayout->addWidget(m_prior);
    barLayout->addWidget(m_pageLabel);
    barLayout->addWidget(m_pageSpin);
    barLayout->addWidget(m_countLabel);
    barLayout->addWidget(m_next);
    barLayout->addWidget(m_last);
    barLayout->addSpacing(12);
    barLayout->addWidget(new QLabel(QStringLiteral("Zoom"), bar));
    barLayout->addWidget(m_zoomCombo);
    barLayout->addStretch(1);
    barLayout->addWidget(closeButton);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The label keeps its own size, which render() sets from the pixmap; a resizable widget would
    // be stretched to the viewport instead.
    m_scroll->setWidgetResizable(false);
    auto* pageView = new QLabel;
    pageView->setAlignment(Qt::AlignCenter);
    pageView->setContentsMargins(12, 12, 12, 12);
    // The scroll area takes ownership of the label. render() gets it back through widget() and
    // casts it to QLabel, so a widget of another type must not be put here.
    m_scroll->setWidget(pageView);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(rule);
    layout->addWidget(m_scroll, 1);
    // The page follows the room it is given (page width, whole page).
    m_scroll->viewport()->installEventFilter(this);

    connect(printButton, &QToolButton::clicked, this, &ReportPreview::printDocument);
    connect(pdfButton, &QToolButton::clicked, this, &ReportPreview::savePdf);
    connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_first, &QToolButton::clicked, this, [this] { setPage(0); });
    connect(m_prior, &QToolButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { setPage(m_doc.pageCount() - 1); });
    // The box counts pages from 1, m_page from 0.
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int v) { setPage(v - 1); });
    connect(m_zoomCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == 0)
            setZoom(Zoom::WholePage);
        else if (i == 1)
            setZoom(Zoom::PageWidth);
        else
            setZoom(Zoom::Percent, m_zoomCombo->itemData(i).toInt());
    });

    // Takes nine tenths of the usable screen, with the width limited to 1000: an available area of
    // 1920 x 1040 gives a window of 1000 x 936.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        resize(std::min(1000, avail.width() * 9 / 10), avail.height() * 9 / 10);
    } else {
        resize(1000, 800);
    }
    // Adding the first entry made index 0 current, so this is a real change and runs the handler,
    // which selects page width.
    m_zoomCombo->setCurrentIndex(1);
    updateControls();
    render();
}

void ReportPreview::setPage(int index) {
    // Callers may pass an index one step outside the document: on page 0 "previous" asks for -1
    // and gets 0. With no pages the index stays 0.
    index = std::clamp(index, 0, std::max(0, m_doc.pageCount() - 1));
    m_page = index;
    updateControls();
    render();
    // Comes after the new image is in place, so that each page is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(Zoom mode, int percent) {
    m_zoom = mode;
    m_percent = percent;
    const int comboIndex = mode == Zoom::WholePage ? 0 : mode == Zoom::PageWidth ? 1 : -1;
    // Without the blocker, changing the entry would run the combo's handler and enter setZoom() a
    // second time.
    QSignalBlocker block(m_zoomCombo);
    if (comboIndex >= 0) {
        m_zoomCombo->setCurrentIndex(comboIndex);
    } else {
        // findData() gives -1 for a percentage that is not in the list; the zoom is applied all
        // the same.
        const int i = m_zoomCombo->findData(percent);
        if (i >= 0)
            m_zoomCombo->setCurrentIndex(i);
    }
    render();
}

void ReportPreview::updateControls() {
    const int count = m_doc.pageCount();
    // setValue() would otherwise emit valueChanged and lead back to setPage(). With an empty
    // document all four buttons end up disabled.
    QSignalBlocker block(m_pageSpin);
    m_pageSpin->setValue(m_page + 1);
    m_first->setEnabled(m_page > 0);
    m_prior->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
}

// Computes m_factor for the current mode and draws m_page at the matching resolution. Everything
// it reads is member state, so it can be called again at any time; with no pages it leaves the
// label as it is.
void ReportPreview::render() {
    auto* view = static_cast<QLabel*>(m_scroll->widget());
    if (!view || m_doc.pageCount() == 0)
        return;
    const QSizeF paper = m_doc.page.paperSize();
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    // Paper sizes are in millimetres: A4 is 210 wide, so at 96 dpi it takes 210 / 25.4 * 96, about
    // 794 pixels at 100%.
    const double widthAt100 = paper.width() / 25.4 * screenDpi;
    const double heightAt100 = paper.height() / 25.4 * screenDpi;
    // Room for the page inside its margins, leaving room for a scroll bar so
    // that the page does not change size when one appears.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The 28 covers the label's two margins of 12 with 4 pixels to spare.
    const QSize room = m_scroll->viewport()->size() - QSize(28 + bar, 28);
    switch (m_zoom) {
    case Zoom::WholePage:
        // The tighter direction decides: if the width allows 1.2 and the height 0.7, the page is
        // drawn at 0.7.
        m_factor = std::min(room.width() / widthAt100, room.height() / heightAt100);
        break;
    case Zoom::PageWidth:
        m_factor = room.width() / widthAt100;
        break;
    case Zoom::Percent:
        m_factor = m_percent / 100.0;
        break;
    }
    // The lower bound also keeps the factor positive when the viewport is smaller than the margins
    // and the room comes out negative. The upper bound limits the size of the image.
    m_factor = std::clamp(m_factor, 0.1, 8.0);
    const double ratio = devicePixelRatioF();
    // The image is drawn in physical pixels and then tagged with the ratio: 96 dpi at 150% on a
    // screen of ratio 2 is drawn at 288 dpi, yet takes up the same logical space as on a ratio of
    // 1.
    QImage image = ReportRenderer::pageImage(m_doc, m_page, screenDpi * m_factor * ratio);
    image.setDevicePixelRatio(ratio);
    view->setPixmap(QPixmap::fromImage(image));
    view->adjustSize();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    // A fixed percentage does not depend on the viewport, so only the two fitting modes redraw.
    // m_renderedFor starts as an invalid size, which lets the first resize through, and it is set
    // before render() because changing the label can resize the viewport again.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom != Zoom::Percent) {
        const QSize room = m_scroll->viewport()->size();
        if (room != m_renderedFor) {
            m_renderedFor = room;
            render();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Plain Home and End go on to QDialog; with Ctrl they jump to the first or last page. setPage()
// limits the steps at both ends.
void ReportPreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        setPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        setPage(m_page - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            setPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            setPage(m_doc.pageCount() - 1);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void ReportPreview::printDocument() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_doc.title);
    // The dialog opens with the full document as its range. What the user picks is stored in the
    // printer, where ReportPrinter::print() reads it.
    printer.setFromTo(1, m_doc.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, m_doc.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!ReportPrinter::print(m_doc, printer))
        QMessageBox::critical(this, QStringLiteral("Atenção"), QStringLiteral("Não foi possível imprimir o relatório."));
}

void ReportPreview::savePdf() {
    QString name = m_doc.title.isEmpty() ? QStringLiteral("relatorio") : m_doc.title.trimmed();
    // A slash in the title would be read as a folder: "Vendas 01/02" is offered as "Vendas 01-02".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"),
                                                folder + QLatin1Char('/') + name + QStringLiteral(".pdf"),
                                                QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The user may type a name without the extension. The comparison ignores case, so "x.PDF" is
    // kept as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (!ReportRenderer::exportPdf(m_doc, path, &error))
        QMessageBox::critical(this, QStringLiteral("Atenção"), error);
}

}  // namespace quarv::report
