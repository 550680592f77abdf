/*
 * Builds the file-name row in one call; the edit and the button are children of the returned
 * widget, which belongs to the given parent.
 */
#include "colare/ui/campoarquivo.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace quarv::colare {

QWidget* campoArquivo(QWidget* pai, QLineEdit*& edit, const char* nome, const QString& filtro)
{
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(w);
    edit->setObjectName(QLatin1String(nome));
    auto* b = new QPushButton(QStringLiteral("..."), w);
    b->setObjectName(QLatin1String(nome) + QStringLiteral("Procurar"));
    b->setFixedWidth(32);
    l->addWidget(edit, 1);
    l->addWidget(b);
    // The lambda outlives this call, so it captures the pointer's value and does not depend on the
    // caller's variable behind the reference.
    QLineEdit* e = edit;
    QObject::connect(b, &QPushButton::clicked, w, [w, e, filtro] {
        const QString f = QFileDialog::getOpenFileName(w, QString(), e->text(), filtro);
        if (!f.isEmpty())
            e->setText(f);
    });
    return w;
}

}  // namespace quarv::colare
