"""Content of remote configuration, analytics and notifications: the settings assets of the
services and the components the Main scene carries for them."""
from authoring import comp, obj, template, write


def content():
    # The settings of advertising and remote configuration. The four order and ruler documents keep
    # the values a new asset has; the log of advertising and remote configuration is on.
    write("Settings/ThirdPartAsset.json", template(obj("ThirdPartAsset", [comp("ThirdPartAsset", ShowDetailAdLog=True)])))
    # Where the game's services live: no addresses ship, so the game plays offline (remote
    # configuration fails its fetch, analytics events wait in the queue).
    write("Settings/Services.json", template(obj("Services", [comp(
        "ServiceSettings", remoteConfigAddress="", analyticsCollectorAddress="", requestTimeoutSeconds=5,
        uploadBatchSize=100, eventQueueCapacity=10000)])))


def main_scene_roots():
    return [
        obj("AnalyticsWrapper", [comp("AnalyticsWrapper")]),
        obj("Analysis", [comp("Analysis")]),
        obj("IOSScript", [comp("IOSScript")]),
        obj("MobileNotifications", [comp("MobileNotifications")]),
    ]
