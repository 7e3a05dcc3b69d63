// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "report/summary_pages.h"

namespace duruvu::classe {

// Summary pages drawn by the summary's own painter, as wide as the widget and one below the
// other, laid out again whenever the width changes.
class PagesView final : public QWidget {
    Q_OBJECT

  public:
    using LayOut = std::function<void(ClassSummaryPages&)>;

    explicit PagesView(QWidget* parent = nullptr);
    void setLayOut(LayOut layOut);

    const std::vector<SummaryPage>& pages() const { return pages_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void layOutPages();
    double pointsPerPixel() const;

    LayOut layOut_;
    std::vector<SummaryPage> pages_;
    int laidOutWidth_ = -1;
};

}  // namespace duruvu::classe
