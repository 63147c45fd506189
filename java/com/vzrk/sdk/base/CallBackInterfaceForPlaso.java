package com.vzrk.sdk.base;

/**
 * The SDK's reports to the game. Every method is native (the game's bridge) and may be called on
 * any thread: a report from a thread other than the game's reaches the game at its next frame.
 */
public final class CallBackInterfaceForPlaso {
    private CallBackInterfaceForPlaso() {}

    public static native void nativeShowBanner();
    public static native void nativeShowAd();
    public static native void nativeHideAd();
    public static native void nativeClickAd();
    public static native void nativeFailedBanner();
    public static native void nativeClickBanner();
    public static native void nativeFetchSuccessdAd();
    public static native void nativeFetchFailedAd();
    public static native void nativeLocalVideoClose();
    public static native void nativeFacebookLoginSuccess();
    public static native void nativeFacebookLoginFailed();
    public static native void nativeFacebookReqPublishPermissionSuccess();
    public static native void nativeFacebookReqPublishPermissionFailed();
    public static native void nativeFacebookGetFriendsImageFailed();
    public static native void nativeFacebookShareSuccess();
    public static native void nativeFacebookShareFailed();
    public static native void nativeFacebookInviteSuccess();
    public static native void nativeFacebookInviteFailed();
    public static native void nativeFacebookGetGameFriendsFailed();
    public static native void nativefirebaseGetScoresFailed();
    public static native void nativefirebaseDownloadFileSuccess();
    public static native void nativefirebaseGetMetaDataFailed();
    public static native void nativefirebaseInfoboxGetUpdateFailed();
    public static native void nativeGoogleLoginSuccess();

    public static native void nativeFinishReward(String placement);
    public static native void nativeNotFinishReward(String placement);
    public static native void nativeFacebookGetFriendsImageSuccess(String images);
    public static native void nativeFacebookGetGameFriendsSuccess(String friends);
    public static native void nativefirebaseGetScoresSuccess(String scores);
    public static native void nativefirebaseGetMetaDataSuccess(String meta);
    public static native void nativefirebaseInfoboxGetUpdateSuccess(String update);
    public static native void nativeSelectAlbumSuccess(String path);
    public static native void nativeTenjinDeeplink(String link);

    public static native void nativefirebaseDownloadFileFailed(int code);
    public static native void nativefirebaseIsNeedDownloadFile(int need);
    public static native void nativefirebaseInfoboxIsNeedUpdate(int need);

    public static native void nativGetGameCenterScores(int kind, String scores);
    public static native void nativeShowGDPRDialog(int show, String a, String b);

    // Accepted and ignored by the game.
    public static native void nativeStartAudio();
    public static native void nativeFinishAudio();
    public static native void nativeBackPressed();
    public static native void nativeGoogleLoginFailed();
    public static native void nativeNetworkStateChanged(int state);
    public static native void nativeTestFunc(String text);
    public static native void nativeUseRedeemCallback(String code);
    public static native void nativeGetUserinfoValues(int kind, String values);
    public static native void nativeGetGlobalLeaderBoardValues(int kind, String values);
    public static native void nativeGetLocalLeaderBoardValues(int kind, String values);
    public static native void nativeGetFriendsLeaderBoardValues(int kind, String values);
    public static native void nativeActiveRankClaimRewardCallback(int kind, String values);
    public static native void nativeGetActiveTimeAndRankCallback(int kind, String values);
    public static native void nativeJoinActiveCallback(int kind, String values);
    public static native void nativeActiveUploadScoreCallback(int kind, String values);

    /** The app's context (on Android an android.content.Context), whose class loader the game keeps. */
    public static native void nativeSetInitEnvironment(Object context);
}
