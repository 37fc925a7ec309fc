// XMLAnimator: a parsed animated vector - the drawing, its id map and the animation sets bound
// to the elements they animate - and its package dump.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/forward.h"
#include "svg/svg_element.h"
#include "svg/svg_element_id_receiver.h"
#include "svg/svg_id_index.h"
#include "vector/xml_animate_set.h"
#include "vector/xml_animated_baseline.h"

class SVDPackage;

// How long a run of an animated vector lasts, from its start.
struct XMLRunLength {
    // Until the last animator ends; an animator that repeats forever counts with one cycle.
    int64_t milliseconds = 0;
    // Some animator repeats forever: the run never ends.
    bool endless = false;
};

// The animator also receives the ids the drawing's elements announce after it was made, so
// that they never reach the parser that built it.
class XMLAnimator : public ElementIDReceiver {
public:
    using SetList = std::vector<std::shared_ptr<XMLAnimateSet>>;

    // Takes the root ("vector", may be empty), the id map and the sets over, leaving the three
    // sources empty, and binds every set to its target.
    XMLAnimator(std::shared_ptr<SVGElement>& root, SVGIDIndex& ids, SetList& sets);
    XMLAnimator(const XMLAnimator&) = delete;
    XMLAnimator& operator=(const XMLAnimator&) = delete;

    // Gives each set the element named by its name (null when there is none; a nested set
    // without a name animates what its parent animates) and finds the longest set: the first
    // with the latest end time above 0.
    void bindAnimate();
    // Null for an id the drawing does not know.
    SVGElement* findElementById(const char* id) const;
    // True when the element exists and handled the attribute.
    bool setAttributeById(const char* id, const char* name, const char* value);
    // Every set, and through it every animator, gets a copy; false when there is no set.
    bool bindRefreshCallback(const std::function<void()>& callback);

    // The control operations reach the sets no other set holds, and through them every
    // animator. Starting puts the run at its start, unless a set has started already.
    void animateStart();
    void animateStop();
    void animateCancel();
    void animatePause();
    void animateResume();
    bool isAnimateStarted() const;
    bool isAnimateRunning() const;
    bool isAnimatePaused() const;

    // The clock. Puts every animated property where it is `milliseconds` after the start of
    // the run, whatever was shown before (earlier or later times alike), starting the run when
    // it has not started; the refresh callback is called when values change.
    void seek(double milliseconds);
    // Moves a started run on by `milliseconds`, unless it is paused or has ended.
    void advance(double milliseconds);
    // Where the run was last put, in milliseconds from its start.
    double getPosition() const { return position_; }
    XMLRunLength getRunLength() const;

    // The drawing's rough size; 0 unless the root is a "vector".
    float getWidth() const;
    float getHeight() const;

    // Draws the drawing into the rectangle (x, y, width, height) of `canvas`, clipped to it,
    // lengths in physical units resolved at kPixelsPerInch; the canvas state is restored afterwards.
    void drawToRect(tavix::gfx::Canvas* canvas, float x, float y, float width, float height) const;

    // The drawing into the package's elements, then each set's subtree into its animations.
    void dumpToSvd(SVDPackage* package) const;

    void notifyID(const char* id, SVGElement* element) override;

    const std::shared_ptr<SVGElement>& getRoot() const { return root_; }
    const SetList& getSets() const { return sets_; }
    // -1 when no set ends after 0.
    int getLongestSet() const { return longestSet_; }

private:
    void forEachSet(void (XMLAnimateSet::*operation)()) const;
    bool anySet(bool (XMLAnimateSet::*test)() const) const;
    // Lays the run out once: when each animator begins, its time curve and motion points, and
    // the baselines of every property an animator changes.
    void prepareRun();

    std::shared_ptr<SVGElement> root_;
    SVGIDIndex ids_;  // not owning: the drawing owns the elements
    int longestSet_ = -1;
    SetList sets_;
    std::vector<XMLAnimateSet*> topSets_;  // the sets no other set holds, in list order

    bool prepared_ = false;
    std::vector<XMLObjectAnimate*> timeline_;  // every animator the top sets reach, in document order
    std::vector<XMLAnimatedBaseline> baselines_;
    double position_ = 0.0;
};
