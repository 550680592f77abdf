/*
 * Shows a frameless wait window with a caption while long work runs in the same thread. The
 * constructor lays out fixed children, showEvent prepares each showing, and pintar is called
 * during the work to bring the window up to date.
 */
#include "app/ui/frmaguardevista.h"

#include "app/ui/dialogos.h"
#include "app/ui/imagens.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

// Starts null; the constructor doesn't set it.
TfrmAguardeVista* frmAguardeVista = nullptr;

namespace {

QPixmap fundoAguarde(const QSize& s)
{
    QPixmap pm(s);
    QPainter p(&pm);
    QLinearGradient gr(0, 0, 0, s.height());
    gr.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
    gr.setColorAt(1, QColor(0xd5, 0xe1, 0xef));
    p.fillRect(pm.rect(), gr);
    p.setPen(QColor(0x1f, 0x5f, 0x9f));
    // drawRect's outline reaches one pixel past the width and height, so the rectangle is reduced
    // to keep the right and bottom edges visible.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

}  // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    // Fixed first, because the positions below are taken from it: 386 - 287 - 6 puts the caption
    // at 93.
    setFixedSize(386, 93);
    setWindowOpacity(220.0 / 255.0);

    // Created first so that it lies behind the other children.
    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(rect());
    Img->setPixmap(fundoAguarde(size()));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, -2, 96, 96);
    Image1->setPixmap(imagens::glifoPixmap(imagens::Glifo::Aguarde, 64));
    Image1->setAlignment(Qt::AlignCenter);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setGeometry(width() - 287 - 6, 4, 287, 85);
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setWordWrap(true);
    QFont f = lblCaption->font();
    f.setBold(true);
    f.setPixelSize(16);
    lblCaption->setFont(f);

    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setGeometry(width() - 287 - 6, 70, 287, 14);

    Lmens1 = new QLabel(this);
    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setGeometry(width() - 287 - 6, 74, 287, 16);
}

void TfrmAguardeVista::showEvent(QShowEvent* e)
{
    // The bar is hidden at each showing, so a caller that wants it must show it afterwards.
    PROGRESS->hide();
    lblCaption->setText(quarv::dlg::quebrasDeLinha(lblCaption->text()));
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

void TfrmAguardeVista::pintar()
{
    // The caption may have changed since the window was shown, so its line breaks are converted
    // again.
    lblCaption->setText(quarv::dlg::quebrasDeLinha(lblCaption->text()));
    repaint();
    // Lets the window system's events through while the caller is busy; clicks and keys are held
    // back, so the user can't start anything in the middle of the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
