#pragma once

namespace pigmix {

// Turns wheel rotation into whole notches (120 units each); partial turns add up until they
// make one, so a fine-grained wheel steps as often as a notched one.
class WheelNotches {
  public:
    static constexpr int kNotch = 120;

    template <class Up, class Down>
    void turn(int angleDelta, Up&& up, Down&& down) {
        remainder_ += angleDelta;
        while (remainder_ >= kNotch) {
            remainder_ -= kNotch;
            up();
        }
        while (remainder_ <= -kNotch) {
            remainder_ += kNotch;
            down();
        }
    }

    // A turn begun on one control does not carry over to the next one that takes the focus.
    void reset() { remainder_ = 0; }

  private:
    int remainder_ = 0;
};

}  // namespace pigmix
