"""Content of the shell around play that is not advertising or services: the app store page the
"Rate" event opens and the haptics component of the Main scene. make_content.py calls
write_assets() and adds main_scene_roots() to the Main scene; `c` is that module (its helpers)."""

# The app's page in the store: the store's address (https only) and the app's package identifier.
STORE_ADDRESS = "https://play.google.com"
PACKAGE_ID = "org.vandrel.parking"


def write_assets(c):
    c.write("Settings/Store.json", c.template(c.obj("Store", [
        c.comp("StoreSettings", storeAddress=STORE_ADDRESS, packageId=PACKAGE_ID)])))


def main_scene_roots(c):
    # The light tick's cool-down is the component's own default (0.15 s).
    return [c.obj("VibratorAndroid", [c.comp("VibratorAndroid")])]
