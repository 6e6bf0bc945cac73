<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation. All rights reserved.</translation>
    </message>
    <message id="service-streaming">
        <source>Ustream</source>
        <translation>Ustream</translation>
    </message>
    <message id="service-twitter">
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message id="service-facebook">
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message id="account-streaming">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="account-twitter">
        <source>%2 @%1 (%3)</source>
        <translation>%2 @%1 (%3)</translation>
    </message>
    <message id="account-facebook">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="dont-show-again">
        <source>Don't show this again</source>
        <translation>Don't show this again</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Choose...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Streaming Services</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Social Media</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Camera:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>Network SSID:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Security Method:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Video recipient:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Video Size:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Recording :</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Title:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Description:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Message upload destination:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Message:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Setup required</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1 (not checked)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Setup Incomplete</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>Don't save</translation>
    </message>
    <message id="video-size-176">
        <source>320 x 176</source>
        <translation>320 x 176</translation>
    </message>
    <message id="video-size-360">
        <source>640 x 360</source>
        <translation>640 x 360</translation>
    </message>
    <message id="video-size-480">
        <source>864 x 480</source>
        <translation>864 x 480</translation>
    </message>
    <message id="video-size-720">
        <source>1280 x 720</source>
        <translation>1280 x 720</translation>
    </message>
    <message id="wifi-subtitle">
        <source>Set up the Wi-Fi network used for streaming.</source>
        <translation>Set up the Wi-Fi network used for streaming.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="security-wep">
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message id="security-wpa">
        <source>WPA</source>
        <translation>WPA</translation>
    </message>
    <message id="show-password">
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Enter your SNS account information and desired settings for the streaming service.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Automatically save video to %1 server.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>No channels created</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>A link to the channel will be attached at the end of your message.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>Select SSID</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Select the SSID that your camera will connect to.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Searching for Networks…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>No networks found.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>No scan is possible: the system message bus (D-Bus) cannot be reached.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>No scan is possible: NetworkManager is not running.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>No scan is possible: the Windows WLAN service is not running.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>No scan is possible: this computer has no Wi-Fi device.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>No scan is possible: NetworkManager gave no list of networks.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>Use the saved password</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, saved on this computer</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, saved on this computer, not in range</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>Saved on this computer</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>Saved on this computer; not in range</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>Asking this computer for the saved password…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>Saved password not used: this system offers no saved networks.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Saved password not used: the system message bus (D-Bus) cannot be reached.</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>Saved password not used: NetworkManager is not running.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>Saved password not used: this computer no longer has the network saved.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>Saved password not used: the system did not allow reading it.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>Saved password not used: it is kept in your keyring, not by the system.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>Saved password not used: the network asks for its password every time.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>Saved password not used: the network has no saved password.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>Saved password not used: the network uses 802.1X (enterprise) sign-in.</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>Saved password not used: the network uses WPA3 only, which the camera lacks.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>Saved password not used: the camera lacks the network's security method.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>Saved password not used: it does not fit the camera's settings.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>Saved password not used: NetworkManager did not give it.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Settings required to save the video are insufficient. 
Complete the necessary settings later.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>Transfer the updated settings to the camera now?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>Would you like to exit the setup?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>Are you sure you want to remove this account?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>Camera disconnected</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>Another camera took its place</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>Updates that were not transferred were not applied to the camera.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>An error occurred during your last live streaming attempt.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>Check the handbook regarding error %1.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Licensing Info</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Next</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>&amp;Transfer to camera</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>&amp;Don't transfer to camera</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Too long: only the part that fits was kept.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Transfer completed.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Transfer failed.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Please perform the transfer again.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Optional)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>The sign-in page cannot be shown because the built-in browser could not start.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>general failure</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>camera busy</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>invalid parameter</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>end of file</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>file not found</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>path not found</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>access denied</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>disk full</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>already exists</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>too many open files</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>open failed</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>not supported or not found</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>not empty</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>invalid file</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>device not ready</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>time-out</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>out of memory or no device list</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>no serial number</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>unknown result code</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>the camera is in use by another program</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1 is too long for the camera. Shorten it and transfer again.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>The camera did not keep %1 as it was sent. Please perform the transfer again.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</translation>
    </message>
</context>
</TS>
