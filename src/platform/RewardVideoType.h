#pragma once
// What a rewarded video is for: passed to the host with the request and handed back with its
// result.

struct RewardVideoType {
    enum : int {
        Coin = 1,         // coins from the watch-video dialog
        Move5 = 2,        // five more moves when a level runs out of them
        StartBooster = 4, // a start booster from the level start dialog
        CoinDouble = 16,  // double the coins won with a level
    };
};
