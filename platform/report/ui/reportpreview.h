#pragma once
// The preview window of a report: page navigation, zoom, print and "save as
// PDF" (the default file format).

#include "platform/report/layoutdocument.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace quarv::report {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    enum class Zoom { WholePage, PageWidth, Percent };

    explicit ReportPreview(LayoutDocument doc, QWidget* parent = nullptr);

    const LayoutDocument& document() const { return m_doc; }
    void setPage(int index);
    void setZoom(Zoom mode, int percent = 100);

    // Shows a document in a modal preview (maximised when asked). When a
    // preview hook is installed, the hook receives the document instead and
    // nothing is shown (tests and batch runs).
    static void showDocument(const LayoutDocument& doc, QWidget* parent, bool maximized = false,
                             Zoom zoom = Zoom::PageWidth);
    using Hook = std::function<void(const LayoutDocument&)>;
    static void setHook(Hook hook);

public slots:
    void printDocument();
    void savePdf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void updateControls();

    LayoutDocument m_doc;
    int m_page = 0;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percent = 100;
    double m_factor = 1;
    QSize m_renderedFor;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageLabel = nullptr;
    QSpinBox* m_pageSpin = nullptr;
    QLabel* m_countLabel = nullptr;
    QComboBox* m_zoomCombo = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_prior = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
};

}  // namespace quarv::report
