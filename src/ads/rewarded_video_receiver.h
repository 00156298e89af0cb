#pragma once
// What an offer that asked for a rewarded video implements: the ad orchestration calls it when
// the video was watched to the end. The offers live above this layer, so they are reached only
// through this interface.

namespace holdout {

class RewardedVideoReceiver {
  public:
    virtual ~RewardedVideoReceiver() = default;
    virtual void VideoAdCompleted() = 0;
};

}  // namespace holdout
