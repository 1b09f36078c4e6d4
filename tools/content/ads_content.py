"""Advertising's content: the mediation SDK's parameter set, the ad network simulator's settings,
and the Main scene's ads facade, banner requester and banner placeholder."""
from authoring import comp, obj, ref, template, tmpl, write

# The parameter set of the mediation SDK. Only these five placements have a unit; ReviveReward,
# Retry and SkinReward have none, so their videos are never ready.
APP_ID = "a5f0c3e81b7d24"
APP_KEY = "3e9b7c51d0a84f26b1c7e09d5a2f6c38"
UNITS = [
    ("Banner", "b5f0c3e9a1d27c"),
    ("Interstitial", "b5f0c3e9a1d2a4"),
    ("SkipReward", "b5f0c3e9a1d33e"),
    ("Parking", "b5f0c3e9a1d3b5"),
    ("CoinReward", "b5f0c3e9a1d41c"),
]

# What the ad network simulator does on every device: every ad fills at once; a shown interstitial
# or banner stays up no time, a rewarded video pays. On the desktop the cards decide instead: the
# video's countdown and the interstitial's close button.
SIMULATOR = {
    "init": "success",
    "initSeconds": 0,
    "region": "outsideEU",
    "desktop": {"videoSeconds": 5, "closeDelaySeconds": 2},
    "banner": {"ready": True, "loadSeconds": 0, "outcome": "shown"},
    "interstitial": {"ready": True, "loadSeconds": 0, "outcome": "shown", "showSeconds": 0},
    "rewarded": {"ready": True, "loadSeconds": 0, "outcome": "rewarded", "showSeconds": 0},
}

# The placeholder strip under the banner: anchored along the bottom edge; UIBanner gives it its
# height when the game starts.
STRIP_COLOR = [0.13, 0.15, 0.2, 0.92]


def content():
    write("Settings/AdSdk.json", template(obj("AdSdk", [comp("AdSdkSettings", Mediation={
        "appid": APP_ID, "appkey": APP_KEY,
        "Units": [{"AdPlacement": placement, "UnitIds": [unit]} for placement, unit in UNITS]})])))
    write("Settings/AdNetwork.json", SIMULATOR)


def main_scene_roots():
    facade = obj("Ads", [comp("Ads", ThirdPartAsset=tmpl("Settings/ThirdPartAsset"),
                                  MediationSettings=tmpl("Settings/AdSdk"), ScheduleInterval=1800)])
    requester = obj("BannerAd", [comp("BannerAd")])
    strip = {"name": "Banner",
             "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0],
                                                             "pivot": [0.5, 0.5], "sizeDelta": [0, 55],
                                                             "anchoredPosition": [0, 27.5]}},
             "components": [comp("Image", color=STRIP_COLOR, raycastTarget=False)]}
    placeholder = obj("BannerCanvas", [
        comp("Canvas", sortingOrder=5),
        comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5),
        comp("UIBanner", BannerCanvas=ref("BannerCanvas"), Banner=ref("BannerCanvas/Banner")),
    ], [strip])
    placeholder["transform"] = {"type": "RectTransform"}
    return [facade, requester, placeholder]
