#pragma once
// The tutorial as the board closes its guide at the end of a goal intro. Without a
// tutorial nothing is shown or closed.

namespace linkfall {

/// The tutorial control under the board.
class ITutorialView {
public:
    virtual ~ITutorialView() = default;
    /// Shows (`isActive`) or closes step 1 (first-level or draw-line guide) or -1 (booster hint).
    virtual void ActiveStepTutorial(int stepTutorial, bool isActive) = 0;
};

}  // namespace linkfall
