"""Content of the shell around play that is not advertising or services: the app store page the
"Rate" event opens and the haptics component of the Main scene."""
from authoring import comp, obj, template, write

# The app's page in the store: the store's address (https only) and the app's package identifier.
STORE_ADDRESS = "https://play.google.com"
PACKAGE_ID = "org.vandrel.parking"


def content():
    write("Settings/Store.json", template(obj("Store", [
        comp("StoreSettings", storeAddress=STORE_ADDRESS, packageId=PACKAGE_ID)])))


def main_scene_roots():
    # The light tick's cool-down is the component's own default (0.15 s).
    return [obj("VibratorAndroid", [comp("VibratorAndroid")])]
