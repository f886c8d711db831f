/*
 * Exposes a chart's line width, mark width and margin to scene files, without its data.
 */
#include "platform/ui/line_chart.h"

namespace av {

void LineChart::bind(Binder<LineChart>& b) {
    b.field("line_width", &LineChart::line_width);
    b.field("mark_width", &LineChart::mark_width);
    b.field("margin", &LineChart::margin);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::LineChart, "LineChart")
