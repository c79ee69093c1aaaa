#pragma once
// What makes a graph's axes readable, checked on its layout: every text
// inside the drawing, tick labels apart from each other and outside the plot
// area, the axis names and the title clear of the labels and the area.
#include <gtest/gtest.h>

#include <QRectF>
#include <QSizeF>
#include <vector>

#include "gui/graph_frame.h"

namespace guitest {

inline void expectApart(const std::vector<gui::PlacedText>& labels, const char* axis) {
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                << axis << " labels " << labels[i].text.toStdString() << " and " << labels[j].text.toStdString();
}

// The turned Y name's own box.
inline QRectF turned(const QRectF& box) {
    QRectF r(0, 0, box.height(), box.width());
    r.moveCenter(box.center());
    return r;
}

inline void expectReadable(const gui::GraphLayout& l, QSizeF size) {
    const QRectF drawing = QRectF(QPointF(0, 0), size).adjusted(-0.5, -0.5, 0.5, 0.5);
    const QRectF& a = l.frame.area;
    EXPECT_TRUE(drawing.contains(a));
    auto inside = [&](const gui::PlacedText& t, const char* what) {
        EXPECT_TRUE(drawing.contains(t.box)) << what << " \"" << t.text.toStdString() << "\" cut at the edge";
    };
    for (const gui::PlacedText& t : l.xLabels) {
        inside(t, "X label");
        EXPECT_GE(t.box.top(), a.bottom()) << t.text.toStdString();
    }
    for (const gui::PlacedText& t : l.yLabels) {
        inside(t, "Y label");
        EXPECT_LE(t.box.right(), a.left() + 0.5) << t.text.toStdString();
    }
    expectApart(l.xLabels, "X");
    expectApart(l.yLabels, "Y");
    if (!l.title.text.isEmpty()) {
        EXPECT_LE(l.title.box.bottom(), a.top() + 0.5);
    }
    if (!l.xName.text.isEmpty()) {
        inside(l.xName, "X name");
        EXPECT_GE(l.xName.box.top(), a.bottom());
        for (const gui::PlacedText& t : l.xLabels) EXPECT_FALSE(l.xName.box.intersects(t.box)) << t.text.toStdString();
    }
    if (!l.yName.text.isEmpty()) {
        const QRectF name = turned(l.yName.box);
        EXPECT_TRUE(drawing.contains(name)) << "Y name cut at the edge";
        EXPECT_LE(name.right(), a.left());
        for (const gui::PlacedText& t : l.yLabels) EXPECT_FALSE(name.intersects(t.box)) << t.text.toStdString();
    }
}

}  // namespace guitest
