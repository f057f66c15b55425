#pragma once
// The analytics report as one self-contained HTML page: inline CSS and SVG charts, no
// scripts, fonts or images from anywhere, every text from the files escaped.

#include <ostream>
#include <string>

#include "tools/report/analytics_log.h"
#include "tools/report/analytics_summary.h"
#include "util/html_escape.h"

namespace linkfall::report {

/// Writes the page for `log` and its `summary`; `folder` names where the files were read.
void WritePage(std::ostream& out, const AnalyticsLog& log, const Summary& summary,
               const std::string& folder);

}  // namespace linkfall::report
